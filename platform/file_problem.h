#ifndef NORVANE_PLATFORM_FILE_PROBLEM_H_
#define NORVANE_PLATFORM_FILE_PROBLEM_H_

#include <string>

namespace norvane {

/// Why a file could not be opened, created or written, as a user is told it.
enum class FileProblem {
  kUnknown,           ///< No reason found: the text names none.
  kIsFolder,          ///< The name is a folder's.
  kNoSuchFile,        ///< Nothing of that name.
  kNoSuchFolder,      ///< The folder the name leads into is missing.
  kPermissionDenied,  ///< The system does not allow it.
  kNoSpace,           ///< The device is full.
  kReadOnly,          ///< The file system is mounted read-only.
  kNotRegularFile,    ///< A device, a pipe or a socket, which a replacement would destroy.
};

/// The problem the C library's error number `error` names (errno just after
/// the failure, the same values on every platform).
FileProblem problem_from_error(int error);

/// Why opening `path` to read failed with the error number `error`: as
/// problem_from_error, and a name the system cannot even look up (Windows
/// refuses control characters as invalid) as no such file.
FileProblem open_problem(const std::string& path, int error);

/// Why creating the output `path` failed, looked for on the file system
/// after the failure: a folder, a missing folder, something not a regular
/// file, or no permission to write the file or its folder.
FileProblem create_problem(const std::string& path);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_FILE_PROBLEM_H_
