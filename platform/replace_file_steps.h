#ifndef NORVANE_PLATFORM_REPLACE_FILE_STEPS_H_
#define NORVANE_PLATFORM_REPLACE_FILE_STEPS_H_

// The steps of replacing a file that differ by platform, for replace_file.cc;
// replace_file_posix.cc and replace_file_windows.cc provide them.

#include <cstdio>
#include <string>

namespace norvane {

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
