#include "platform/files.h"
#include "platform/replacement_parts.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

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

bool prepare_target(const std::string& path, ReplacementTarget* target) {
  if (!resolve_links(path, &target->path)) return false;
  const std::string::size_type slash = target->path.rfind('/');
  const std::string::size_type split = slash == std::string::npos ? 0 : slash + 1;
  target->folder = target->path.substr(0, split);
  target->name = target->path.substr(split);

  struct stat st;
  if (stat(target->path.c_str(), &st) != 0) return true;  // A new file.
  // Renaming over a device or a pipe would destroy it: only regular files
  // are replaced.
  if (!S_ISREG(st.st_mode)) return false;
  // Asking for write access is how a plain create would fail on a read-only
  // file; nothing is written or truncated here.
  const int probe = open(target->path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (probe < 0) return false;
  close(probe);
  // A plain create keeps an existing file's permissions.
  target->keep_mode = true;
  target->mode = st.st_mode & 07777;
  return true;
}

std::FILE* create_new_file(const std::string& path, const ReplacementTarget& target, bool* name_taken) {
  // A new file gets 0666 less the umask, as a plain create gives it.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    *name_taken = errno == EEXIST;
    return nullptr;
  }
  if (target.keep_mode) fchmod(fd, static_cast<mode_t>(target.mode));
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    close(fd);
    unlink(path.c_str());
  }
  return file;
}

bool move_over(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

unsigned long process_number() { return static_cast<unsigned long>(getpid()); }

}  // namespace norvane
