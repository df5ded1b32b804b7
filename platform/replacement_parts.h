#ifndef NORVANE_PLATFORM_REPLACEMENT_PARTS_H_
#define NORVANE_PLATFORM_REPLACEMENT_PARTS_H_

// The pieces of replacing a file that differ by platform, for replacement.cc;
// each platform's files_<platform>.cc provides them.

#include <cstdio>
#include <string>

namespace norvane {

/// Where a replacement goes and what it must keep.
struct ReplacementTarget {
  std::string path;         ///< The file to replace, links followed.
  std::string folder;       ///< Its folder part as typed, separator included.
  std::string name;         ///< Its name within that folder.
  bool keep_mode = false;   ///< An existing file's permissions are kept.
  unsigned mode = 0;
};

/// Fills `*target` for `path`; false where a plain create of `path` would fail.
bool prepare_target(const std::string& path, ReplacementTarget* target);

/// Creates the new file `path` for binary writing, failing when it exists
/// (then `*name_taken` is set) or cannot be made.
std::FILE* create_new_file(const std::string& path, const ReplacementTarget& target, bool* name_taken);

/// Moves `from` over `to`, replacing it in one step.
bool move_over(const std::string& from, const std::string& to);

/// A number that tells this process from others, for temporary names.
unsigned long process_number();

}  // namespace norvane

#endif  // NORVANE_PLATFORM_REPLACEMENT_PARTS_H_
