#ifndef NORVANE_FRONTEND_CLI_ARGUMENTS_H_
#define NORVANE_FRONTEND_CLI_ARGUMENTS_H_

// A companion tool's command line through CLI11, its mistakes in the tools'
// own plain words rather than CLI11's.

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "frontend/command_line.h"

namespace norvane_frontend {

/// An option that takes a value, and what it needs when that is missing or wrong.
struct ValueOption {
  std::string name;  ///< Its long name: "--bits".
  std::string needs;
};

/// What a tool's command line says in its own words.
struct CommandRules {
  std::vector<ValueOption> value_options;
  std::string input_kind;  ///< What the one input is: "picture" in "one picture at a time".
};

/// What parsing the arguments came to, before a tool's own checks.
struct ParsedArguments {
  CommandAction action = CommandAction::kRun;
  std::string text;
};

/// Gives `app` the usage line `usage` (after "Usage: "), the usage's
/// `footer`, -h/--help, and --version printing `version`.
void set_up_app(CLI::App* app, const std::string& usage, const std::string& footer, const std::string& version);

/// Among `names`, the one `argument` (up to an "=") was most likely meant
/// for: the one it begins, or one a slip or two of the keys away; empty
/// when none is that near.
std::string nearest_name(const std::string& argument, const std::vector<std::string>& names);

/// Parses the arguments after the program name into `app`'s options: kPrint
/// with the usage or the version, kFail with the plain text of a mistake;
/// throws nothing of CLI11's.
ParsedArguments parse_arguments(CLI::App* app, int argc, const char* const* argv, const CommandRules& rules);

}  // namespace norvane_frontend

#endif  // NORVANE_FRONTEND_CLI_ARGUMENTS_H_
