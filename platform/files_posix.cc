#include "platform/files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace norvane {

const char kNativeLineEnd[] = "\n";

bool file_length(std::FILE* file, std::uint64_t* length) {
  if (fseeko(file, 0, SEEK_END) != 0) return false;
  const off_t end = ftello(file);
  if (end < 0) return false;
  *length = static_cast<std::uint64_t>(end);
  return true;
}

bool seek_from_start(std::FILE* file, std::uint64_t offset) {
  if (offset > static_cast<std::uint64_t>(INT64_MAX)) return false;
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool is_directory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

std::string folder_of(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string base_name_of(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links the way open() would, so that the finished file
// replaces the link's target and the link stays a link.
bool resolve_links(const std::string& path, std::string* target) {
  std::string current = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st;
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = current;
      return true;
    }
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = readlink(current.c_str(), &link[0], link.size());
    if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return false;
    link.resize(static_cast<std::size_t>(n));
    if (!link.empty() && link[0] == '/') {
      current = link;
    } else {
      const std::string::size_type slash = current.rfind('/');
      current = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + link;
    }
  }
  return false;  // A loop of links, as open() would report with ELOOP.
}

}  // namespace

bool begin_replacement(const std::string& path, ReplacementFile* out) {
  std::string target;
  if (!resolve_links(path, &target)) return false;

  // A plain create keeps an existing file's permissions; a new one gets
  // 0666 less the umask, which open() applies below.
  mode_t keep_mode = 0;
  bool exists = false;
  struct stat st;
  if (stat(target.c_str(), &st) == 0) {
    // Renaming over a device or a pipe would destroy it: only regular files
    // are replaced.
    if (!S_ISREG(st.st_mode)) return false;
    // Asking for write access is how a plain create would fail on a read-only
    // file; nothing is written or truncated here.
    const int probe = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) return false;
    close(probe);
    exists = true;
    keep_mode = st.st_mode & 07777;
  }

  const std::string folder = folder_of(target);
  const std::string base = base_name_of(target);
  const auto seed = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld.%llx.tmp", static_cast<long>(getpid()),
                  (seed + attempt * 7919ULL) & 0xffffffULL);
    const std::string temp = folder + "/." + base + suffix;
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (exists) fchmod(fd, keep_mode);
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
      close(fd);
      unlink(temp.c_str());
      return false;
    }
    out->file = file;
    out->temp_path = temp;
    out->target_path = target;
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
    unlink(replacement->temp_path.c_str());
    return FinishResult::kWriteFailed;
  }
  if (std::rename(replacement->temp_path.c_str(), replacement->target_path.c_str()) != 0) {
    unlink(replacement->temp_path.c_str());
    return FinishResult::kMoveRefused;
  }
  return FinishResult::kReplaced;
}

void abandon_replacement(ReplacementFile* replacement) {
  if (replacement->file != nullptr) std::fclose(replacement->file);
  replacement->file = nullptr;
  unlink(replacement->temp_path.c_str());
}

}  // namespace norvane
