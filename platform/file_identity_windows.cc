#include "platform/file_identity.h"

#include <windows.h>

namespace norvane {

namespace {

bool same_identity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// Opened for no access at all, sharing everything, so that a file another
// program holds open can still be looked at; a folder needs the backup flag.
bool file_information(const std::string& path, BY_HANDLE_FILE_INFORMATION* info) {
  const HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool got = GetFileInformationByHandle(handle, info) != 0;
  CloseHandle(handle);
  return got;
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first, second;
  return file_information(a, &first) && file_information(b, &second) && same_identity(first, second);
}

// A console or a pipe has no file information, and is no file.
bool standard_output_is(const std::string& path) {
  BY_HANDLE_FILE_INFORMATION output, file;
  const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
  return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetFileInformationByHandle(handle, &output) != 0 &&
         file_information(path, &file) && same_identity(output, file);
}

}  // namespace norvane
