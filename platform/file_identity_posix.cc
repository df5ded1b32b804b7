/*
 * Compares files by device and inode together, since an inode number is unique only within its
 * device.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

namespace norvane {

bool same_file(const std::string& a, const std::string& b) {
  struct stat first, second;
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool standard_output_is(const std::string& path) {
  struct stat output, file;
  // fstat asks the open descriptor itself, so the output needs no name.
  return fstat(STDOUT_FILENO, &output) == 0 && stat(path.c_str(), &file) == 0 && output.st_dev == file.st_dev &&
         output.st_ino == file.st_ino;
}

}  // namespace norvane
