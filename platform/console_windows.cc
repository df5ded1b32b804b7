#include "platform/console.h"

#include <io.h>
#include <windows.h>

#include <cstdio>

namespace norvane {

namespace {

// Hands the bytes to the console itself: some C runtimes decode text for a
// console by their own locale on the way, which would undo the code page.
void write_to_console(HANDLE out, const std::string& message) {
  const char* data = message.data();
  DWORD left = static_cast<DWORD>(message.size());
  while (left > 0) {
    DWORD written = 0;
    if (WriteFile(out, data, left, &written, nullptr) == 0 || written == 0) return;
    data += written;
    left -= written;
  }
}

void print_to(std::FILE* stream, const std::string& message) {
  std::fflush(stream);
  const HANDLE out = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  if (out == INVALID_HANDLE_VALUE || GetConsoleMode(out, &mode) == 0) {
    // Redirected: the bytes are the name's, unchanged.
    std::fputs(message.c_str(), stream);
    return;
  }
  // A console decodes bytes by its output code page, by default the OEM one,
  // while the name in the message is in the ANSI code page: UTF-8 under the
  // manifest, the system's own on Windows before 10 version 1903.
  const UINT previous = GetConsoleOutputCP();
  const bool switched = previous != GetACP() && SetConsoleOutputCP(GetACP()) != 0;
  write_to_console(out, message);
  // The code page belongs to the console, which outlives this program.
  if (switched) SetConsoleOutputCP(previous);
}

}  // namespace

void print_message(const std::string& message) { print_to(stdout, message); }

void print_error(const std::string& message) { print_to(stderr, message); }

}  // namespace norvane
