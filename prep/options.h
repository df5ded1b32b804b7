#ifndef NORVANE_PREP_OPTIONS_H_
#define NORVANE_PREP_OPTIONS_H_

#include <string>

#include "picture/prepare.h"

namespace norvane_prep {

/// What the command line asks for.
struct PrepOptions {
  std::string input;
  std::string output;  ///< "-": the bitmap to standard output.
  norvane_picture::PrepareOptions prepare;
};

enum class CommandAction {
  kRun,    ///< Make the bitmap, as `options` say.
  kPrint,  ///< Print `text` (the usage or the version) and succeed.
  kFail,   ///< Refuse with the failure text `text`.
};

struct CommandLine {
  CommandAction action = CommandAction::kFail;
  PrepOptions options;
  std::string text;
};

/// Reads the arguments after the program name; never throws.
CommandLine parse_command_line(int argc, const char* const* argv);

/// True when `output` asks for the bitmap on standard output ("-o -").
bool is_standard_output(const std::string& output);

}  // namespace norvane_prep

#endif  // NORVANE_PREP_OPTIONS_H_
