#include "platform/files.h"
#include "platform/replacement_parts.h"
#include "platform/retrying_move.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>

namespace norvane {

const char kNativeLineEnd[] = "\r\n";

bool file_length(std::FILE* file, std::uint64_t* length) {
  if (_fseeki64(file, 0, SEEK_END) != 0) return false;
  const __int64 end = _ftelli64(file);
  if (end < 0) return false;
  *length = static_cast<std::uint64_t>(end);
  return true;
}

bool seek_from_start(std::FILE* file, std::uint64_t offset) {
  if (offset > static_cast<std::uint64_t>(INT64_MAX)) return false;
  return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
}

bool is_directory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool prepare_target(const std::string& path, ReplacementTarget* target) {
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
  target->name = path.substr(split);

  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;  // A new file.
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  // A plain create fails on a read-only file; so does this.
  return _access(path.c_str(), 2) == 0;
}

std::FILE* create_new_file(const std::string& path, const ReplacementTarget&, bool* name_taken) {
  const int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    *name_taken = errno == EEXIST;
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "wb");
  if (file == nullptr) {
    _close(fd);
    _unlink(path.c_str());
  }
  return file;
}

bool move_over(const std::string& from, const std::string& to) {
  // rename() refuses to replace an existing file on Windows.
  return move_over_retrying(from, to);
}

unsigned long process_number() { return static_cast<unsigned long>(GetCurrentProcessId()); }

}  // namespace norvane
