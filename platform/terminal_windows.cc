#include "platform/terminal.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace norvane {

TerminalState prepare_terminal() {
  TerminalState state;
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  // Output into a file or a pipe has no console mode, and needs none.
  if (out != INVALID_HANDLE_VALUE && GetConsoleMode(out, &mode) &&
      (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0 &&
      SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
    state.mode_changed = true;
    state.mode = mode;
  }
  const UINT code_page = GetConsoleOutputCP();
  if (code_page != 0 && code_page != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
    state.code_page_changed = true;
    state.code_page = code_page;
  }
  return state;
}

void restore_terminal(const TerminalState& state) {
  if (state.mode_changed) SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), static_cast<DWORD>(state.mode));
  if (state.code_page_changed) SetConsoleOutputCP(state.code_page);
}

// A console has a console mode; a file, a pipe and NUL have none (_isatty
// would count NUL, a character device, as a terminal).
bool output_is_terminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

void use_binary_input() { _setmode(_fileno(stdin), _O_BINARY); }

void use_binary_output() { _setmode(_fileno(stdout), _O_BINARY); }

}  // namespace norvane
