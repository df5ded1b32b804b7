#ifndef NORVANE_PLATFORM_REPLACE_FILE_STEPS_H_
#define NORVANE_PLATFORM_REPLACE_FILE_STEPS_H_

// The steps of replace_file, for its two halves and their tests: those of
// every platform, which replace_file.cc defines, and those that differ by
// platform, which replace_file_posix.cc and replace_file_windows.cc define.

#include <cstdio>
#include <string>

namespace norvane {

/// A file being written under a temporary name beside its target, to be
/// moved over the target only once it is complete; or, where the target's
/// folder refuses new files, the target itself written in place.
struct ReplacementFile {
  std::FILE* file = nullptr;  ///< Opened for binary writing.
  std::string temp_path;      ///< Empty when the target is written in place.
  std::string target_path;    ///< Where the output goes, links followed.
};

/// How a replacement ended.
enum class FinishResult {
  kReplaced,      ///< The target now holds the complete new file.
  kWriteFailed,   ///< Flushing or closing failed; the target is untouched.
  kMoveRefused,   ///< The file was complete but could not take the target's name.
};

/// Opens a new temporary file beside the file that `path` leads to, following
/// symbolic links. Fails, creating nothing, where a plain create of `path`
/// would fail: a folder, or an existing file that may not be written. Until
/// the replacement ends, an interrupt removes the temporary file.
bool begin_replacement(const std::string& path, ReplacementFile* out);

/// Flushes and closes the file and moves it over the target. On every
/// failure the temporary file is removed and the target left as it was.
FinishResult finish_replacement(ReplacementFile* replacement);

/// Closes and removes the temporary file; the target is left as it was.
void abandon_replacement(ReplacementFile* replacement);

// What each platform's half provides.

/// Where a replacement goes.
struct ReplaceTarget {
  std::string path;          ///< The file to replace, links followed.
  std::string folder;        ///< Its folder part as typed, separator included.
  bool exists = false;       ///< A file of that name is there already.
  unsigned permissions = 0;  ///< What the new file is created with.
  /// The file may be written but not renamed over: a shared folder with the
  /// sticky bit, where the file belongs to another user.
  bool rename_refused = false;
};

/// Fills `*target` for `path`; false where a plain create of `path` would fail.
bool prepare_target(const std::string& path, ReplaceTarget* target);

/// How creating the temporary file went.
enum class CreateOutcome {
  kCreated,        ///< Open for writing.
  kNameTaken,      ///< Something of that name exists.
  kFolderRefused,  ///< The folder does not let this user add a file.
  kFailed,         ///< Any other failure.
};

/// Creates the new file `path` for binary writing with the target's
/// permissions, never opening one that exists.
CreateOutcome create_new_file(const std::string& path, const ReplaceTarget& target, std::FILE** file);

/// Opens the existing file `path` for binary writing, emptied, as a plain
/// create does; null when it cannot.
std::FILE* open_in_place(const std::string& path);

/// Moves `from` over `to`, replacing it in one step.
bool move_over(const std::string& from, const std::string& to);

/// A number that tells this process from others, for temporary names.
unsigned long process_number();

}  // namespace norvane

#endif  // NORVANE_PLATFORM_REPLACE_FILE_STEPS_H_
