#ifndef NORVANE_VIEW_CONSOLE_H_
#define NORVANE_VIEW_CONSOLE_H_

namespace norvane_view {

/// What prepare_console changed, so that it can be put back.
struct ConsoleState {
  bool mode_changed = false;
  unsigned long mode = 0;
  bool code_page_changed = false;
  unsigned code_page = 0;
};

/// Makes the console take ANSI escape sequences and UTF-8 text, where it
/// does not already (Windows); does nothing elsewhere.
ConsoleState prepare_console();

/// Undoes what prepare_console changed.
void restore_console(const ConsoleState& state);

/// True when standard output is a terminal (on Windows, a console).
bool output_is_terminal();

/// Makes standard output pass bytes unchanged, with no line-end translation
/// (Windows); does nothing elsewhere.
void use_binary_output();

}  // namespace norvane_view

#endif  // NORVANE_VIEW_CONSOLE_H_
