#ifndef NORVANE_PLATFORM_FILE_IDENTITY_H_
#define NORVANE_PLATFORM_FILE_IDENTITY_H_

#include <string>

namespace norvane {

/// True when `a` and `b` both lead, symbolic links followed, to one existing
/// file, however each is spelt: the same device and inode on POSIX, the same
/// volume and file index on Windows. False when either cannot be looked up.
bool same_file(const std::string& a, const std::string& b);

/// True when standard output is the existing file `path` leads to, as
/// same_file tells it: a shell's ">>" or "<>" onto it, say.
bool standard_output_is(const std::string& path);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_FILE_IDENTITY_H_
