#ifndef NORVANE_FRONTEND_COMMAND_LINE_H_
#define NORVANE_FRONTEND_COMMAND_LINE_H_

// What a companion tool's command line comes to, for its main; the parsing
// itself is cli_arguments.h's.

#include <exception>
#include <string>

namespace norvane_frontend {

enum class CommandAction {
  kRun,    ///< Go on, as the options say.
  kPrint,  ///< Print `text` (the usage or the version) and succeed.
  kFail,   ///< Refuse with the failure text `text`.
};

/// What a tool's command line asks for: with kRun, its `options`.
template <typename Options>
struct CommandLine {
  CommandAction action = CommandAction::kFail;
  Options options;
  std::string text;
};

/// A refusal with the failure text `text`.
template <typename Options>
CommandLine<Options> refused(const std::string& text) {
  CommandLine<Options> result;
  result.text = text;
  return result;
}

/// Any other mistake on the command line, as the option parser words it.
std::string command_line_text(const std::string& parser_text);

/// What `parse`, a tool's own reading of its arguments, gives; an exception
/// that escapes it (CLI11 reports through them) as a refusal: never throws.
template <typename Options>
CommandLine<Options> parse_without_throwing(CommandLine<Options> (*parse)(int, const char* const*), int argc,
                                            const char* const* argv) {
  try {
    return parse(argc, argv);
  } catch (const std::exception& e) {
    return refused<Options>(command_line_text(e.what()));
  }
}

}  // namespace norvane_frontend

#endif  // NORVANE_FRONTEND_COMMAND_LINE_H_
