#include "tests/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace norvane_test {

namespace {

void set_limit(int resource, std::int64_t bytes) {
  if (bytes < 0) return;
  struct rlimit limit;
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  limit.rlim_max = static_cast<rlim_t>(bytes);
  if (setrlimit(resource, &limit) != 0) _exit(126);
}

[[noreturn]] void run_child(const std::string& folder, const std::vector<std::string>& command,
                            const ChildSetup& setup, int out_fd, int err_fd) {
  const int null_fd = open("/dev/null", O_RDONLY);
  if (null_fd < 0 || dup2(null_fd, 0) < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0) _exit(126);
  if (chdir(folder.c_str()) != 0) _exit(126);
  // A name in the folder, as a shell's redirection in it would open it.
  if (!setup.output_file.empty()) {
    const int file_fd = open(setup.output_file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (file_fd < 0 || dup2(file_fd, 1) < 0) _exit(126);
    close(file_fd);
  }
  if (!setup.input_file.empty()) {
    const int file_fd = open(setup.input_file.c_str(), O_RDONLY);
    if (file_fd < 0 || dup2(file_fd, 0) < 0) _exit(126);
    close(file_fd);
  }
  if (setup.output_closed) close(1);
  if (setup.as_unprivileged_user && geteuid() == 0) {
    const struct passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(126);
  }
  // The interrupts as a terminal would deliver them, whatever the test runner ignores.
  for (int interrupt : {SIGINT, SIGTERM, SIGHUP}) signal(interrupt, SIG_DFL);
  signal(SIGXFSZ, setup.file_size_limit >= 0 && setup.ignore_file_size_signal ? SIG_IGN : SIG_DFL);
  set_limit(RLIMIT_FSIZE, setup.file_size_limit);
  set_limit(RLIMIT_AS, setup.address_space_limit);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

// Opens a pseudo-terminal that passes bytes unchanged: its reading end in
// `fds[0]`, the terminal itself in `fds[1]`, as pipe() fills them.
void open_terminal(int fds[2]) {
  fds[0] = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fds[0] < 0 || grantpt(fds[0]) != 0 || unlockpt(fds[0]) != 0) throw std::runtime_error("no pty");
  const char* name = ptsname(fds[0]);
  fds[1] = name == nullptr ? -1 : open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  struct termios modes;
  if (fds[1] < 0 || tcgetattr(fds[1], &modes) != 0) throw std::runtime_error("no pty");
  cfmakeraw(&modes);
  tcsetattr(fds[1], TCSANOW, &modes);
}

}  // namespace

RunningProcess start_process(const std::string& folder, const std::vector<std::string>& command,
                             const ChildSetup& setup) {
  int out_pipe[2], err_pipe[2];
  if (setup.output_to_terminal) {
    open_terminal(out_pipe);
  } else if (pipe(out_pipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  if (setup.errors_to_terminal) {
    open_terminal(err_pipe);
  } else if (pipe(err_pipe) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    run_child(folder, command, setup, out_pipe[1], err_pipe[1]);
  }
  close(out_pipe[1]);
  close(err_pipe[1]);
  return {pid, out_pipe[0], err_pipe[0]};
}

ProcessResult run_process(const std::string& folder, const std::vector<std::string>& command,
                          const ChildSetup& setup) {
  return finish_process(start_process(folder, command, setup));
}

ProcessResult finish_process(const RunningProcess& child) {
  const pid_t pid = child.pid;
  ProcessResult result;
  struct pollfd fds[2] = {{child.out_fd, POLLIN, 0}, {child.err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  auto read_some = [&](int i) {
    char buffer[4096];
    const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
    if (n > 0) sinks[i]->append(buffer, static_cast<std::size_t>(n));
    return n;
  };
  // The pipes are read until the child ends, not until they close: a helper
  // it started (a wine server, say) may hold them open for long after.
  int wait_status = 0;
  struct rusage usage = {};
  bool exited = false;
  while (!exited) {
    const pid_t done = wait4(pid, &wait_status, WNOHANG, &usage);
    exited = done == pid || (done < 0 && errno != EINTR);
    if (poll(fds, 2, exited ? 0 : 20) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd >= 0 && fds[i].revents != 0 && read_some(i) <= 0) fds[i].fd = -1;
    }
  }
  // What the child wrote before it ended is in the pipes now.
  for (int i = 0; i < 2; ++i) {
    const int fd = i == 0 ? child.out_fd : child.err_fd;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fds[i].fd = fd;
    while (read_some(i) > 0) {
    }
    close(fd);
  }
  // Linux counts ru_maxrss in KiB.
  result.peak_memory = static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
  if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) result.signal = WTERMSIG(wait_status);
  return result;
}

std::string without_terminal_controls(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\x1b' || i + 1 >= text.size()) {
      shown += text[i];
    } else if (text[i + 1] == '[') {  // ESC [ parameters, ended by a byte from @ to ~.
      i += 2;
      while (i < text.size() && !(text[i] >= '@' && text[i] <= '~')) ++i;
    } else if (text[i + 1] == ']') {  // ESC ] text, ended by BEL.
      while (i < text.size() && text[i] != '\a') ++i;
    } else {
      ++i;
    }
  }
  return shown;
}

}  // namespace norvane_test
