#ifndef NORVANE_PLATFORM_ARGUMENTS_H_
#define NORVANE_PLATFORM_ARGUMENTS_H_

#include <string>
#include <vector>

namespace norvane {

/// Returns the arguments after the program name, with wildcards expanded the
/// way the Windows C runtime expands them for this program: an argument
/// holding `*` or `?` becomes its matches in sorted order, or stays as typed
/// when nothing matches. On Windows the runtime has already done this.
std::vector<std::string> expand_command_line(int argc, char** argv);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_ARGUMENTS_H_
