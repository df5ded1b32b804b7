#include "platform/file_problem.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norvane {

namespace {

// The folder part of `path`, "." for a bare name; a trailing slash belongs
// to the name, not to its folder.
std::string folder_of(const std::string& path) {
  std::string::size_type end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  const std::string::size_type slash = path.rfind('/', end - 1);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FileProblem open_problem(const std::string& path, int error) {
  FileProblem problem = problem_from_error(error);
  struct stat st;
  if (problem == FileProblem::kUnknown && stat(path.c_str(), &st) != 0) problem = FileProblem::kNoSuchFile;
  // A missing name in a missing folder is put down to the folder, as a create is.
  struct stat folder;
  if (problem == FileProblem::kNoSuchFile &&
      (stat(folder_of(path).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))) {
    return FileProblem::kNoSuchFolder;
  }
  return problem;
}

FileProblem create_problem(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return FileProblem::kIsFolder;
    if (!S_ISREG(st.st_mode)) return FileProblem::kNotRegularFile;
    if (access(path.c_str(), W_OK) != 0) return problem_from_error(errno);
  } else if (errno == ENOTDIR || errno == ENOENT) {
    struct stat folder;
    if (stat(folder_of(path).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return FileProblem::kNoSuchFolder;
  } else {
    return problem_from_error(errno);
  }
  // The file may be written, or is new: its folder must take a new name.
  if (access(folder_of(path).c_str(), W_OK | X_OK) != 0) return problem_from_error(errno);
  return FileProblem::kUnknown;
}

}  // namespace norvane
