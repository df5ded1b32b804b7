#ifndef NORVANE_APP_RUN_H_
#define NORVANE_APP_RUN_H_

#include <string>
#include <vector>

namespace norvane {

/// The one message a run prints and the exit status it ends with.
struct RunOutcome {
  std::string message;
  int status;
};

constexpr int kSuccessStatus = 0;  ///< After "Done." only.
constexpr int kFailureStatus = 1;  ///< After every other message.

/// Converts the bitmap named by the single argument into its header file.
/// `arguments` are those after the program name, wildcards already expanded.
RunOutcome run_conversion(const std::vector<std::string>& arguments);

/// The same with the header's lines ended by `line_end` ("\n" or "\r\n")
/// instead of the platform's own.
RunOutcome run_conversion(const std::vector<std::string>& arguments, const char* line_end);

}  // namespace norvane

#endif  // NORVANE_APP_RUN_H_
