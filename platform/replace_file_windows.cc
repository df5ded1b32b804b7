#include "platform/replace_file_steps.h"
#include "platform/retrying_move.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace norvane {

namespace {

std::FILE* stream_for(HANDLE handle) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) _close(fd);
  return file;
}

}  // namespace

bool prepare_target(const std::string& path, ReplaceTarget* target) {
  // The folder part as typed, separator included ("sprites\\", "C:", or
  // nothing), so that the temporary file lands beside the target.
  const std::string::size_type separator = path.find_last_of("/\\");
  std::string::size_type split = 0;
  if (separator != std::string::npos) {
    split = separator + 1;
  } else if (path.size() >= 2 && path[1] == ':') {
    split = 2;
  }
  target->path = path;
  target->folder = path.substr(0, split);

  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;  // A new file.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  // A plain create fails on a read-only file; so does this.
  target->exists = true;
  return _access(path.c_str(), 2) == 0;
}

CreateOutcome create_new_file(const std::string& path, const ReplaceTarget&, std::FILE** file) {
  // Shared for deletion, so that an interrupt can remove it while it is open.
  const HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return CreateOutcome::kNameTaken;
    if (error == ERROR_ACCESS_DENIED) return CreateOutcome::kFolderRefused;
    return CreateOutcome::kFailed;
  }
  *file = stream_for(handle);
  if (*file == nullptr) {
    DeleteFileA(path.c_str());
    return CreateOutcome::kFailed;
  }
  return CreateOutcome::kCreated;
}

std::FILE* open_in_place(const std::string& path) { return std::fopen(path.c_str(), "wb"); }

bool move_over(const std::string& from, const std::string& to) {
  return move_over_retrying(from, to);
}

unsigned long process_number() { return static_cast<unsigned long>(GetCurrentProcessId()); }

}  // namespace norvane
