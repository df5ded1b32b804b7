#include "platform/files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>

#include <cerrno>
#include <chrono>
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

namespace {

// The folder part of `path` as typed, separator included ("sprites\",
// "C:", or nothing), so that the temporary file lands beside the target.
std::string::size_type folder_length(const std::string& path) {
  const std::string::size_type separator = path.find_last_of("/\\");
  if (separator != std::string::npos) return separator + 1;
  if (path.size() >= 2 && path[1] == ':') return 2;
  return 0;
}

}  // namespace

bool begin_replacement(const std::string& path, ReplacementFile* out) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
    // A plain create fails on a read-only file; so does this.
    if (_access(path.c_str(), 2) != 0) return false;
  }

  const std::string::size_type split = folder_length(path);
  const std::string folder = path.substr(0, split);
  const std::string base = path.substr(split);
  const auto seed = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%lu.%llx.tmp", static_cast<unsigned long>(GetCurrentProcessId()),
                  (seed + attempt * 7919ULL) & 0xffffffULL);
    const std::string temp = folder + "." + base + suffix;
    const int fd = _open(temp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr) {
      _close(fd);
      _unlink(temp.c_str());
      return false;
    }
    out->file = file;
    out->temp_path = temp;
    out->target_path = path;
    return true;
  }
  return false;
}

FinishResult finish_replacement(ReplacementFile* replacement) {
  std::FILE* file = replacement->file;
  replacement->file = nullptr;
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) {
    _unlink(replacement->temp_path.c_str());
    return FinishResult::kWriteFailed;
  }
  // rename() refuses to replace an existing file on Windows.
  if (!MoveFileExA(replacement->temp_path.c_str(), replacement->target_path.c_str(),
                   MOVEFILE_REPLACE_EXISTING)) {
    _unlink(replacement->temp_path.c_str());
    return FinishResult::kMoveRefused;
  }
  return FinishResult::kReplaced;
}

void abandon_replacement(ReplacementFile* replacement) {
  if (replacement->file != nullptr) std::fclose(replacement->file);
  replacement->file = nullptr;
  _unlink(replacement->temp_path.c_str());
}

}  // namespace norvane
