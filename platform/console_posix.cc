#include "platform/console.h"

#include <cstdio>

namespace norvane {

// A terminal decodes the bytes by its own locale; they are passed on as they are.
void print_message(const std::string& message) { std::fputs(message.c_str(), stdout); }

void print_error(const std::string& message) { std::fputs(message.c_str(), stderr); }

}  // namespace norvane
