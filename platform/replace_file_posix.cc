#include "platform/replace_file_steps.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace norvane {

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

std::FILE* stream_for(int fd) {
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) close(fd);
  return file;
}

}  // namespace

bool prepare_target(const std::string& path, ReplaceTarget* target) {
  if (!resolve_links(path, &target->path)) return false;
  const std::string::size_type slash = target->path.rfind('/');
  target->folder = target->path.substr(0, slash == std::string::npos ? 0 : slash + 1);
  // A new file gets 0666 less the umask, as a plain create gives it.
  target->permissions = 0666;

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
  target->exists = true;
  target->permissions = st.st_mode & 07777;
  // In a sticky folder only the file's owner, the folder's owner and root
  // may rename over a file, though others may be allowed to write it.
  struct stat folder;
  const uid_t user = geteuid();
  if (user != 0 && st.st_uid != user &&
      stat(target->folder.empty() ? "." : target->folder.c_str(), &folder) == 0 &&
      (folder.st_mode & S_ISVTX) != 0 && folder.st_uid != user) {
    target->rename_refused = true;
  }
  return true;
}

CreateOutcome create_new_file(const std::string& path, const ReplaceTarget& target, std::FILE** file) {
  const mode_t mode = static_cast<mode_t>(target.permissions);
  // Created with its final permission bits, or fewer where the umask takes
  // some: never wider than the old file's, not even for a moment.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    if (errno == EEXIST) return CreateOutcome::kNameTaken;
    if (errno == EACCES || errno == EPERM) return CreateOutcome::kFolderRefused;
    return CreateOutcome::kFailed;
  }
  if (target.exists) {
    struct stat st;
    if (fstat(fd, &st) == 0 && (st.st_mode & 07777) != mode) fchmod(fd, mode);
  }
  *file = stream_for(fd);
  if (*file == nullptr) {
    unlink(path.c_str());
    return CreateOutcome::kFailed;
  }
  return CreateOutcome::kCreated;
}

std::FILE* open_in_place(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
  return fd < 0 ? nullptr : stream_for(fd);
}

bool move_over(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

unsigned long process_number() { return static_cast<unsigned long>(getpid()); }

}  // namespace norvane
