#include "view/console.h"

#include <unistd.h>

namespace norvane_view {

// Terminals here take escape sequences and UTF-8 as they are.
ConsoleState prepare_console() { return ConsoleState(); }

void restore_console(const ConsoleState&) {}

bool output_is_terminal() { return isatty(STDOUT_FILENO) != 0; }

// Output is bytes here already.
void use_binary_output() {}

}  // namespace norvane_view
