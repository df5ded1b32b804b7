#include "platform/terminal.h"

#include <unistd.h>

namespace norvane {

// Terminals here take escape sequences and UTF-8 as they are.
TerminalState prepare_terminal() { return TerminalState(); }

void restore_terminal(const TerminalState&) {}

bool output_is_terminal() { return isatty(STDOUT_FILENO) != 0; }

// Output is bytes here already.
void use_binary_input() {}

void use_binary_output() {}

}  // namespace norvane
