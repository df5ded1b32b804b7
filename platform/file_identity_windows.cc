#include "platform/file_identity.h"

#include <windows.h>

#include <cstring>

namespace norvane {

namespace {

// Opened for no access at all, sharing everything, so that a file another
// program holds open can still be looked at; a folder needs the backup flag.
HANDLE open_to_look_at(const std::string& path) {
  return CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool file_information(const std::string& path, BY_HANDLE_FILE_INFORMATION* info) {
  const HANDLE handle = open_to_look_at(path);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool got = GetFileInformationByHandle(handle, info) != 0;
  CloseHandle(handle);
  return got;
}

bool file_id(HANDLE handle, FILE_ID_INFO* id) {
  return GetFileInformationByHandleEx(handle, FileIdInfo, id, sizeof *id) != 0;
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first, second;
  return file_information(a, &first) && file_information(b, &second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

// A console or a pipe is no file. GetFileInformationByHandle would need to
// read a standard handle, which may be open for writing only; and Wine gives
// a handle its host passed on no volume number (0), so the file number
// decides there.
bool standard_output_is(const std::string& path) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  FILE_ID_INFO output_id, path_id;
  if (output == INVALID_HANDLE_VALUE || output == nullptr || GetFileType(output) != FILE_TYPE_DISK ||
      !file_id(output, &output_id)) {
    return false;
  }
  const HANDLE file = open_to_look_at(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool got = file_id(file, &path_id);
  CloseHandle(file);
  return got && std::memcmp(&output_id.FileId, &path_id.FileId, sizeof output_id.FileId) == 0 &&
         (output_id.VolumeSerialNumber == path_id.VolumeSerialNumber || output_id.VolumeSerialNumber == 0);
}

}  // namespace norvane
