/*
 * Sorts C library error numbers into the reasons a user is told.
 */
#include "platform/file_problem.h"

#include <cerrno>

namespace norvane {

FileProblem problem_from_error(int error) {
  switch (error) {
    case EISDIR:
      return FileProblem::kIsFolder;
    case ENOENT:
      return FileProblem::kNoSuchFile;
    case ENOTDIR:
      // Something before the path's last name exists but is no folder, as in "plain.bmp/out.bmp".
      return FileProblem::kNoSuchFolder;
    case EACCES:
    case EPERM:
      return FileProblem::kPermissionDenied;
    case ENOSPC:
      return FileProblem::kNoSpace;
    case EROFS:
      return FileProblem::kReadOnly;
    default:
      return FileProblem::kUnknown;
  }
}

}  // namespace norvane
