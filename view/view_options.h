#ifndef NORVANE_VIEW_VIEW_OPTIONS_H_
#define NORVANE_VIEW_VIEW_OPTIONS_H_

#include <string>

#include "frontend/command_line.h"
#include "picture/prepare.h"
#include "preview/drawing.h"

namespace norvane_view {

/// What the command line asks for.
struct ViewOptions {
  std::string input;
  std::string output;  ///< Empty: draw in the terminal; "-": the PNG to standard output.
  norvane_preview::DrawOptions draw;
  norvane_picture::PrepareOptions prepare;  ///< Picture input: how it becomes a bitmap.
  bool prepare_given = false;               ///< A picture option (--colours, ...) was given.
};

/// With kRun, draw as `options` say.
using CommandLine = norvane_frontend::CommandLine<ViewOptions>;

/// Reads the arguments after the program name; never throws.
CommandLine parse_command_line(int argc, const char* const* argv);

/// True when `input` names a header (it ends in ".h", any case) rather than a bitmap.
bool is_header_name(const std::string& input);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_VIEW_OPTIONS_H_
