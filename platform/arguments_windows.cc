#include "platform/arguments.h"

// The C runtime expands wildcards in the command line before main() runs.
// With MinGW-w64 the switch is this variable, which the runtime's start-up
// code reads; with MSVC the same is done by linking the runtime's wildcard
// object instead (link with setargv.obj, or wsetargv.obj for wmain).
extern "C" {
int _dowildcard = -1;
}

namespace norvane {

std::vector<std::string> expand_command_line(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

}  // namespace norvane
