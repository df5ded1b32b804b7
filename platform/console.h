#ifndef NORVANE_PLATFORM_CONSOLE_H_
#define NORVANE_PLATFORM_CONSOLE_H_

#include <string>

namespace norvane {

/// Prints `message` on standard output as it is, so that a console shows it
/// as typed: on Windows a console's output code page is the process's ANSI
/// code page (UTF-8 under the manifest) while it prints, then restored.
void print_message(const std::string& message);

/// Prints `message` on standard error as print_message prints on standard
/// output.
void print_error(const std::string& message);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_CONSOLE_H_
