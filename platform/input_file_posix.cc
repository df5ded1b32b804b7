/*
 * Measures and seeks in open files through off_t, and tells directories from other paths.
 */
#include "platform/input_file.h"

#include <sys/stat.h>
#include <sys/types.h>

namespace norvane {

bool file_length(std::FILE* file, std::uint64_t* length) {
  if (fseeko(file, 0, SEEK_END) != 0) return false;
  const off_t end = ftello(file);
  if (end < 0) return false;
  *length = static_cast<std::uint64_t>(end);
  return true;
}

bool seek_from_start(std::FILE* file, std::uint64_t offset) {
  // off_t is signed, so a larger offset could turn negative in the cast.
  if (offset > static_cast<std::uint64_t>(INT64_MAX)) return false;
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool is_directory(const std::string& path) {
  struct stat st;
  // stat follows links, so a link to a directory counts.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace norvane
