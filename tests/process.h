#ifndef NORVANE_TESTS_PROCESS_H_
#define NORVANE_TESTS_PROCESS_H_

#include <cstdint>
#include <string>
#include <vector>

namespace norvane_test {

/// Limits and identity applied in the child before it runs the program.
struct ChildSetup {
  std::int64_t file_size_limit = -1;     ///< RLIMIT_FSIZE in bytes.
  bool ignore_file_size_signal = true;   ///< With a file size limit, SIGXFSZ ignored.
  std::int64_t address_space_limit = -1; ///< RLIMIT_AS in bytes.
  bool as_unprivileged_user = false;     ///< Drop to "nobody" when run as root.
  bool output_to_terminal = false;       ///< Standard output a pseudo-terminal, not a pipe.
  bool errors_to_terminal = false;       ///< Standard error a pseudo-terminal of its own, not a pipe.
  std::string output_file;               ///< Standard output appended to this file, not a pipe.
  std::string input_file;                ///< Standard input read from this file (or FIFO), not /dev/null.
  bool output_closed = false;            ///< Standard output closed.
};

struct ProcessResult {
  std::string out;
  std::string err;
  int status = -1;  ///< Exit status, or -1 when the child did not exit normally.
  int signal = 0;   ///< The signal that ended it, if any.
  std::int64_t peak_memory = -1;  ///< Its largest resident set in bytes, from getrusage.
};

/// A child started by start_process, with the pipes of its output.
struct RunningProcess {
  int pid = -1;
  int out_fd = -1;
  int err_fd = -1;
};

/// Starts `command` as run_process does, without waiting for it.
RunningProcess start_process(const std::string& folder, const std::vector<std::string>& command,
                             const ChildSetup& setup = ChildSetup());

/// Collects what a started child prints until it ends, and how it ended.
ProcessResult finish_process(const RunningProcess& child);

/// What a terminal shows of `text`, less its control sequences (a Windows
/// console under Wine hides and shows the cursor around a program's output).
std::string without_terminal_controls(const std::string& text);

/// Runs `command` (searched on PATH when it has no slash) with `args` in
/// `folder`, with no standard input, and collects what it printed.
ProcessResult run_process(const std::string& folder, const std::vector<std::string>& command,
                          const ChildSetup& setup = ChildSetup());

}  // namespace norvane_test

#endif  // NORVANE_TESTS_PROCESS_H_
