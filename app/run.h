#ifndef NORVANE_APP_RUN_H_
#define NORVANE_APP_RUN_H_

#include <string>
#include <vector>

#include "header_out/line_end.h"
#include "names/output_names.h"

namespace norvane {

/// The one message a run prints and the exit status it ends with, and the
/// names the output takes (empty unless there was one argument).
struct RunOutcome {
  std::string message;
  int status = 0;
  OutputNames names;
  bool out_of_memory = false;  ///< Failed for want of memory for the pixel array.
};

constexpr int kSuccessStatus = 0;  ///< After "Done." only.
constexpr int kFailureStatus = 1;  ///< After every other message.

/// Converts the bitmap named by the single argument into its header file.
/// `arguments` are those after the program name, wildcards already expanded.
RunOutcome run_conversion(const std::vector<std::string>& arguments);

/// The same with the header's lines ended by `line_end` instead of the
/// platform's own.
RunOutcome run_conversion(const std::vector<std::string>& arguments, LineEnd line_end);

}  // namespace norvane

#endif  // NORVANE_APP_RUN_H_
