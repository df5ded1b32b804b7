#ifndef NORVANE_PLATFORM_TERMINAL_H_
#define NORVANE_PLATFORM_TERMINAL_H_

namespace norvane {

/// What prepare_terminal changed, so that it can be put back.
struct TerminalState {
  bool mode_changed = false;
  unsigned long mode = 0;
  bool code_page_changed = false;
  unsigned code_page = 0;
};

/// Makes the console of standard output take ANSI escape sequences and
/// UTF-8 text, where it does not already (Windows); does nothing elsewhere.
TerminalState prepare_terminal();

/// Undoes what prepare_terminal changed.
void restore_terminal(const TerminalState& state);

/// True when standard output is a terminal (on Windows, a console).
bool output_is_terminal();

/// Makes standard output pass bytes unchanged, with no line-end translation
/// (Windows); does nothing elsewhere.
void use_binary_output();

/// Makes standard input pass bytes unchanged (Windows); does nothing elsewhere.
void use_binary_input();

}  // namespace norvane

#endif  // NORVANE_PLATFORM_TERMINAL_H_
