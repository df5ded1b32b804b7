#ifndef NORVANE_FRONTEND_COMMAND_LINE_H_
#define NORVANE_FRONTEND_COMMAND_LINE_H_

// A companion tool's command line through CLI11, its mistakes in the tools'
// own plain words rather than CLI11's.

#include <exception>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace norvane_frontend {

/// An option that takes a value, and what it needs when that is missing or wrong.
struct ValueOption {
  std::string name;  ///< Its long name: "--bits".
  std::string needs;
};

/// What a tool's command line says in its own words.
struct CommandRules {
  std::vector<ValueOption> value_options;
  std::string input_kind;     ///< What the one input is: "picture" in "one picture at a time".
  std::string missing_input;  ///< When CLI11 finds a required input missing.
};

enum class CommandAction {
  kRun,    ///< Go on, as the options say.
  kPrint,  ///< Print `text` (the usage or the version) and succeed.
  kFail,   ///< Refuse with the failure text `text`.
};

/// What parsing the arguments came to, before a tool's own checks.
struct ParsedArguments {
  CommandAction action = CommandAction::kRun;
  std::string text;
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

/// Gives `app` the usage's `footer`, -h/--help, and --version printing `version`.
void set_up_app(CLI::App* app, const std::string& footer, const std::string& version);

/// Parses the arguments after the program name into `app`'s options: kPrint
/// with the usage or the version, kFail with the plain text of a mistake;
/// throws nothing of CLI11's.
ParsedArguments parse_arguments(CLI::App* app, int argc, const char* const* argv, const CommandRules& rules);

}  // namespace norvane_frontend

#endif  // NORVANE_FRONTEND_COMMAND_LINE_H_
