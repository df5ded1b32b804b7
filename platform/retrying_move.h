#ifndef NORVANE_PLATFORM_RETRYING_MOVE_H_
#define NORVANE_PLATFORM_RETRYING_MOVE_H_

// Windows only: there a file that another process holds open, even for a
// moment (a virus scanner, an indexer, another run), cannot be replaced,
// while POSIX rename() replaces it at once.

#include <string>

namespace norvane {

/// Moves `from` over `to` with MoveFileEx, retrying for about a second while
/// it fails with a sharing, lock or access error; not when `to` is read-only.
bool move_over_retrying(const std::string& from, const std::string& to);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_RETRYING_MOVE_H_
