#ifndef NORVANE_VIEW_OPTIONS_H_
#define NORVANE_VIEW_OPTIONS_H_

#include <string>

#include "picture/prepare.h"
#include "preview/drawing.h"

namespace norvane_view {

/// What the command line asks for.
struct ViewOptions {
  std::string input;
  std::string output;  ///< Empty: draw in the terminal; "-": the PNG to standard output.
  norvane_preview::DrawOptions draw;
  norvane_picture::PrepareOptions prepare;  ///< Picture input: how it becomes a bitmap.
  bool prepare_given = false;               ///< --colours, --background or --bits was given.
};

enum class CommandAction {
  kRun,    ///< Draw, as `options` say.
  kPrint,  ///< Print `text` (the usage or the version) and succeed.
  kFail,   ///< Refuse with the failure text `text`.
};

struct CommandLine {
  CommandAction action = CommandAction::kFail;
  ViewOptions options;
  std::string text;
};

/// Reads the arguments after the program name; never throws.
CommandLine parse_command_line(int argc, const char* const* argv);

/// True when `output` asks for the PNG on standard output ("-o -").
bool is_standard_output(const std::string& output);

/// True when `input` names a header (it ends in ".h", any case) rather than a bitmap.
bool is_header_name(const std::string& input);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_OPTIONS_H_
