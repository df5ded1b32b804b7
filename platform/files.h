#ifndef NORVANE_PLATFORM_FILES_H_
#define NORVANE_PLATFORM_FILES_H_

#include <cstdint>
#include <cstdio>
#include <string>

namespace norvane {

/// Seeks to the end of `file` and reports the position there as its length,
/// in 64 bits so that files of 4 GiB and more are measured exactly.
bool file_length(std::FILE* file, std::uint64_t* length);

/// Seeks to `offset` bytes from the start of `file`.
bool seek_from_start(std::FILE* file, std::uint64_t offset);

/// True when `path` names an existing directory.
bool is_directory(const std::string& path);

/// A file being written under a temporary name, to be moved over its target
/// only once it is complete.
struct ReplacementFile {
  std::FILE* file = nullptr;  ///< Opened for binary writing.
  std::string temp_path;
  std::string target_path;    ///< Where the output goes, links followed.
};

enum class FinishResult {
  kReplaced,      ///< The target now holds the complete new file.
  kWriteFailed,   ///< Flushing or closing failed; the target is untouched.
  kMoveRefused,   ///< The file was complete but could not take the target's name.
};

/// Opens a new temporary file beside the file that `path` leads to, following
/// symbolic links. Fails, creating nothing, where a plain create of `path`
/// would fail: a folder, or an existing file that may not be written.
bool begin_replacement(const std::string& path, ReplacementFile* out);

/// Flushes and closes the temporary file and moves it over the target. On
/// every failure the temporary file is removed and the target left as it was.
FinishResult finish_replacement(ReplacementFile* replacement);

/// Closes and removes the temporary file; the target is left as it was.
void abandon_replacement(ReplacementFile* replacement);

/// The line end that text-mode writing produces on this platform.
extern const char kNativeLineEnd[];

}  // namespace norvane

#endif  // NORVANE_PLATFORM_FILES_H_
