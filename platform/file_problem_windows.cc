#include "platform/file_problem.h"

#include <windows.h>

namespace norvane {

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

// The folder part of `path`, "." for a bare name or one after a drive ("C:x").
std::string folder_of(const std::string& path) {
  std::string::size_type end = path.size();
  while (end > 1 && is_separator(path[end - 1])) --end;
  std::string::size_type at = end;
  while (at > 0 && !is_separator(path[at - 1]) && path[at - 1] != ':') --at;
  if (at == 0) return ".";
  if (path[at - 1] == ':') return path.substr(0, at) + ".";
  return at == 1 ? path.substr(0, 1) : path.substr(0, at - 1);
}

}  // namespace

FileProblem open_problem(const std::string& path, int error) {
  FileProblem problem = problem_from_error(error);
  if (problem == FileProblem::kUnknown && GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    problem = FileProblem::kNoSuchFile;
  }
  // A missing name in a missing folder, or under a file, is put down to the
  // folder, as a create is and as the POSIX systems say.
  if (problem == FileProblem::kNoSuchFile) {
    const DWORD folder = GetFileAttributesA(folder_of(path).c_str());
    if (folder == INVALID_FILE_ATTRIBUTES || (folder & FILE_ATTRIBUTE_DIRECTORY) == 0) return FileProblem::kNoSuchFolder;
  }
  return problem;
}

FileProblem create_problem(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileProblem::kIsFolder;
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return FileProblem::kPermissionDenied;
    // A device name ("NUL", "CON") is no file on a disk.
    const HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      const DWORD type = GetFileType(handle);
      CloseHandle(handle);
      if (type != FILE_TYPE_DISK) return FileProblem::kNotRegularFile;
    }
    return FileProblem::kUnknown;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_PATH_NOT_FOUND) return FileProblem::kNoSuchFolder;
  if (error == ERROR_ACCESS_DENIED) return FileProblem::kPermissionDenied;
  if (error == ERROR_FILE_NOT_FOUND) {
    const DWORD folder = GetFileAttributesA(folder_of(path).c_str());
    if (folder == INVALID_FILE_ATTRIBUTES || (folder & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      return FileProblem::kNoSuchFolder;
    }
  }
  return FileProblem::kUnknown;
}

}  // namespace norvane
