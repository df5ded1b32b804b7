#include "frontend/output_file.h"

#include <cerrno>
#include <cstdio>

#include "frontend/frontend_messages.h"
#include "frontend/picture_file.h"
#include "platform/file_identity.h"
#include "platform/file_problem.h"
#include "platform/replace_file.h"
#include "platform/terminal.h"

namespace norvane_frontend {

bool is_standard_output(const std::string& output) { return output == "-"; }

bool check_output_target(const std::string& output, const std::string& input, const std::string& what,
                         std::string* err) {
  if (is_standard_output(output)) {
    if (norvane::output_is_terminal()) {
      *err = output_to_terminal_text(what);
      return false;
    }
    // Standard input is read whole before anything is written.
    if (is_standard_input(input) || !norvane::standard_output_is(input)) return true;
    *err = output_into_input_text(input, what);
    return false;
  }
  // The replacement follows links to the file they lead to, and a hard link
  // is the file itself: identity decides, not the name.
  if (is_standard_input(input) || !norvane::same_file(output, input)) return true;
  *err = output_is_input_text(output, input, what);
  return false;
}

bool write_output(const std::string& output, const std::vector<std::uint8_t>& bytes, std::string* err) {
  if (is_standard_output(output)) {
    norvane::use_binary_output();
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    if (std::fflush(stdout) == 0 && written) return true;
    *err = kCannotWriteStdout;
    return false;
  }
  // Flushed here, so that a full disk is found while its error is still known.
  norvane::FileProblem write_problem = norvane::FileProblem::kUnknown;
  const norvane::ReplaceOutcome outcome = norvane::replace_file(output, [&bytes, &write_problem](std::FILE* file) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0) return true;
    write_problem = norvane::problem_from_error(errno);
    return false;
  });
  if (outcome == norvane::ReplaceOutcome::kCannotCreate) *err = cannot_create_text(output, norvane::create_problem(output));
  if (outcome == norvane::ReplaceOutcome::kCannotWrite) *err = cannot_write_text(output, write_problem);
  return outcome == norvane::ReplaceOutcome::kReplaced;
}

}  // namespace norvane_frontend
