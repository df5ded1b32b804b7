#ifndef NORVANE_PLATFORM_PROCESS_SETUP_H_
#define NORVANE_PLATFORM_PROCESS_SETUP_H_

namespace norvane {

/// Prepares the process before the run: on POSIX, a write beyond the file
/// size limit then fails instead of ending the process with SIGXFSZ.
void set_up_process();

}  // namespace norvane

#endif  // NORVANE_PLATFORM_PROCESS_SETUP_H_
