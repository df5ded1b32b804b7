#include "frontend/cli_arguments.h"

#include <algorithm>
#include <memory>

#include "frontend/frontend_messages.h"
#include "preview/shown_name.h"

namespace norvane_frontend {

namespace {

ParsedArguments failure(const std::string& text) { return ParsedArguments{CommandAction::kFail, text}; }

// True when `text` holds `name` as a word of its own, as CLI11 names an
// option in its texts: "--scale: 1 required N missing", "Could not convert:
// --compare = x".
bool names_option(const std::string& text, const std::string& name) {
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if ((at == 0 || text[at - 1] == ' ') && (end == text.size() || text[end] == ':' || text[end] == ' ')) {
      return true;
    }
  }
  return false;
}

// CLI11's usage, with the line a tool gives: what is required, and what is not optional.
class UsageFormatter : public CLI::Formatter {
 public:
  explicit UsageFormatter(std::string usage) : usage_(std::move(usage)) {}
  std::string make_usage(const CLI::App*, std::string) const override { return "Usage: " + usage_ + "\n"; }

 private:
  std::string usage_;
};

// The edits (a key added, left out, changed, or two swapped) from `a` to `b`.
std::size_t edit_distance(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

// Every name of `app`'s options, long and short, with their dashes.
std::vector<std::string> option_names(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  return names;
}

// Among the arguments CLI11 left over, the first that looks like an option
// names the mistake, else the second input; empty when neither is there.
std::string extras_text(const CLI::App& app, const CommandRules& rules) {
  // CLI11 keeps a "--" among the extras; after it, "-o" is a name too.
  const std::vector<std::string> extras = app.remaining();
  const std::string* second = nullptr;
  bool names_only = false;
  for (const std::string& extra : extras) {
    if (extra == "--" && !names_only) {
      names_only = true;
    } else if (!names_only && extra.size() > 1 && extra[0] == '-') {
      return not_an_option_text(extra, nearest_name(extra, option_names(app)));
    } else if (second == nullptr) {
      second = &extra;
    }
  }
  return second != nullptr ? second_input_text(rules.input_kind, *second) : std::string();
}

// The option CLI11 names in its text is found, and its plain text given.
std::string plain_text(const CLI::App& app, const CLI::ParseError& error, const CommandRules& rules) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::string text = extras_text(app, rules);
    if (!text.empty()) return text;
  }
  const std::string what = error.what();
  for (const CLI::Option* option : app.get_options()) {
    const std::string name = option->get_name();
    if (!names_option(what, name)) continue;
    if (option->count() > 1) return given_twice_text(name);
    for (const ValueOption& value_option : rules.value_options) {
      if (name == value_option.name) return value_option.needs;
    }
    return takes_no_value_text(name);
  }
  return command_line_text(what);
}

}  // namespace

std::string command_line_text(const std::string& parser_text) { return norvane_preview::shown_name(parser_text); }

std::string nearest_name(const std::string& argument, const std::vector<std::string>& names) {
  const std::string given = argument.substr(0, argument.find('='));
  const std::size_t dashes = given.find_first_not_of('-');
  const std::string bare = dashes == std::string::npos ? std::string() : given.substr(dashes);
  std::string nearest;
  std::size_t nearest_distance = 3;  // More edits than 2 is another word.
  for (const std::string& name : names) {
    if (name.size() < 3) continue;  // A short name is too near to everything.
    // "--back" for "--background", "-colours" for "--colours".
    if (bare.size() >= 3 && name.compare(2, bare.size(), bare) == 0) return name;
    const std::size_t distance = edit_distance(given, name);
    if (distance < nearest_distance && distance * 3 < name.size()) {
      nearest = name;
      nearest_distance = distance;
    }
  }
  return nearest;
}

void set_up_app(CLI::App* app, const std::string& usage, const std::string& footer, const std::string& version) {
  app->formatter(std::make_shared<UsageFormatter>(usage));
  app->footer(footer);
  app->set_help_flag("-h,--help", "Print this usage and exit");
  app->set_version_flag("--version", version, "Print the version and the license, and exit");
}

ParsedArguments parse_arguments(CLI::App* app, int argc, const char* const* argv, const CommandRules& rules) {
  // "--bits=" with nothing after it would take the next argument, an input
  // perhaps, as its value.
  for (int i = 1; i < argc; ++i) {
    for (const ValueOption& option : rules.value_options) {
      if (std::string(argv[i]) == option.name + "=") return failure(option.needs);
    }
  }
  try {
    app->parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return ParsedArguments{CommandAction::kPrint, app->help()};
  } catch (const CLI::CallForVersion& version) {
    return ParsedArguments{CommandAction::kPrint, std::string(version.what()) + "\n"};
  } catch (const CLI::ParseError& e) {
    return failure(plain_text(*app, e, rules));
  }
  return ParsedArguments{};
}

}  // namespace norvane_frontend
