#include "platform/process_setup.h"

namespace norvane {

// Windows has no signal for the file size: a failed write is reported as such.
void set_up_process() {}

}  // namespace norvane
