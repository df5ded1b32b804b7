#include "view/output_target.h"

#include "platform/file_identity.h"
#include "platform/terminal.h"
#include "view/options.h"
#include "view/view_messages.h"

namespace norvane_view {

bool check_output_target(const std::string& output, const std::string& input, std::string* err) {
  if (is_standard_output(output)) {
    if (norvane::output_is_terminal()) {
      *err = kPngToTerminal;
      return false;
    }
    if (!norvane::standard_output_is(input)) return true;
    *err = output_into_input_text(input);
    return false;
  }
  // The replacement follows links to the file they lead to, and a hard link
  // is the file itself: identity decides, not the name.
  if (!norvane::same_file(output, input)) return true;
  *err = output_is_input_text(output, input);
  return false;
}

}  // namespace norvane_view
