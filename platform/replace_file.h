#ifndef NORVANE_PLATFORM_REPLACE_FILE_H_
#define NORVANE_PLATFORM_REPLACE_FILE_H_

#include <cstdio>
#include <functional>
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

/// How replace_file ended, as its callers report it.
enum class ReplaceOutcome {
  kReplaced,      ///< The target holds the complete new file.
  kCannotCreate,  ///< It could not be begun, or not take the target's name.
  kCannotWrite,   ///< A write, the flush or the close failed.
};

/// Replaces `path` with what `write` puts into the file it is handed (false
/// when a write failed): begins, writes and finishes the replacement, or
/// abandons it, so that a failure leaves the target as it was.
ReplaceOutcome replace_file(const std::string& path, const std::function<bool(std::FILE*)>& write);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_REPLACE_FILE_H_
