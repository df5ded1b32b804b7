#include "platform/interrupt_cleanup.h"

#include <windows.h>

#include <atomic>
#include <cstring>

namespace norvane {

namespace {

// The console runs the handler on a thread of its own while the file is
// still being written; it was opened shared for deletion, so it goes when
// the process ends.
char g_path[4096];
std::atomic<bool> g_armed{false};
bool g_installed = false;

BOOL WINAPI on_console_event(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (g_armed.load()) DeleteFileA(g_path);
  // Not handled: the default handler ends the process as Ctrl-C would.
  return FALSE;
}

}  // namespace

bool remove_on_interrupt(const std::string& path) {
  if (path.size() >= sizeof g_path) return false;
  g_armed.store(false);
  std::memcpy(g_path, path.c_str(), path.size() + 1);
  g_armed.store(true);
  if (!g_installed) g_installed = SetConsoleCtrlHandler(on_console_event, TRUE) != 0;
  return true;
}

void forget_interrupt_cleanup() { g_armed.store(false); }

}  // namespace norvane
