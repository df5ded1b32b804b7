#ifndef NORVANE_PLATFORM_REPLACE_FILE_H_
#define NORVANE_PLATFORM_REPLACE_FILE_H_

#include <cstdio>
#include <functional>
#include <string>

namespace norvane {

/// How replace_file ended, as its callers report it.
enum class ReplaceOutcome {
  kReplaced,      ///< The target holds the complete new file.
  kCannotCreate,  ///< It could not be begun, or not take the target's name.
  kCannotWrite,   ///< A write, the flush or the close failed.
};

/// Replaces `path` with what `write` puts into the file it is handed (false
/// when a write failed): the new file is written under a temporary name
/// beside the target and moved over it only once complete (or, where the
/// folder refuses new files, the target is rewritten in place), so that a
/// failure leaves the target as it was.
ReplaceOutcome replace_file(const std::string& path, const std::function<bool(std::FILE*)>& write);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_REPLACE_FILE_H_
