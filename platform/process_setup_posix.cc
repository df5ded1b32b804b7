/*
 * With the signal ignored, an oversized write fails with EFBIG.
 */
#include "platform/process_setup.h"

#include <signal.h>

namespace norvane {

void set_up_process() { signal(SIGXFSZ, SIG_IGN); }

}  // namespace norvane
