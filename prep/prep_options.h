#ifndef NORVANE_PREP_PREP_OPTIONS_H_
#define NORVANE_PREP_PREP_OPTIONS_H_

#include <string>

#include "frontend/command_line.h"
#include "picture/prepare.h"

namespace norvane_prep {

/// What the command line asks for.
struct PrepOptions {
  std::string input;
  std::string output;  ///< "-": the bitmap to standard output.
  norvane_picture::PrepareOptions prepare;
};

/// With kRun, make the bitmap as `options` say.
using CommandLine = norvane_frontend::CommandLine<PrepOptions>;

/// Reads the arguments after the program name; never throws.
CommandLine parse_command_line(int argc, const char* const* argv);

}  // namespace norvane_prep

#endif  // NORVANE_PREP_PREP_OPTIONS_H_
