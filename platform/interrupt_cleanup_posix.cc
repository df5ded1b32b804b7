#include "platform/interrupt_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace norvane {

namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// The handler may read these at any moment: the path is complete before the
// flag is raised, and the flag is lowered before the path changes.
char g_path[4096];
volatile sig_atomic_t g_armed = 0;
bool g_installed = false;

extern "C" void on_interrupt(int signal_number) {
  if (g_armed) unlink(g_path);
  // End as the signal would have ended the process, for the caller's sake.
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
  raise(signal_number);
}

void install_handlers() {
  for (int signal_number : kInterrupts) {
    struct sigaction previous;
    if (sigaction(signal_number, nullptr, &previous) != 0) continue;
    // An interrupt the caller chose to ignore (nohup, a shell's background
    // job) stays ignored.
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    for (int other : kInterrupts) sigaddset(&action.sa_mask, other);
    sigaction(signal_number, &action, nullptr);
  }
  g_installed = true;
}

}  // namespace

bool remove_on_interrupt(const std::string& path) {
  if (path.size() >= sizeof g_path) return false;
  g_armed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(g_path, path.c_str(), path.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g_armed = 1;
  if (!g_installed) install_handlers();
  return true;
}

void forget_interrupt_cleanup() {
  g_armed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

}  // namespace norvane
