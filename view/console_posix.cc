#include "view/console.h"

namespace norvane_view {

// Terminals here take escape sequences and UTF-8 as they are.
ConsoleState prepare_console() { return ConsoleState(); }

void restore_console(const ConsoleState&) {}

}  // namespace norvane_view
