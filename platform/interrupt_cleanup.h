#ifndef NORVANE_PLATFORM_INTERRUPT_CLEANUP_H_
#define NORVANE_PLATFORM_INTERRUPT_CLEANUP_H_

#include <string>

namespace norvane {

/// From now on, an interrupt (Ctrl-C, a request to terminate, a hang-up)
/// removes the file `path` and then ends the process as the interrupt would
/// have. False when the path cannot be held for that.
bool remove_on_interrupt(const std::string& path);

/// Stops removing the file on an interrupt.
void forget_interrupt_cleanup();

}  // namespace norvane

#endif  // NORVANE_PLATFORM_INTERRUPT_CLEANUP_H_
