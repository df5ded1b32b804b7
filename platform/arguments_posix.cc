#include "platform/arguments.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/wildcard_match.h"

namespace norvane {

namespace {

bool has_wildcard(const std::string& text) {
  return text.find_first_of("*?") != std::string::npos;
}

// Matches the last part of the path only, as the Windows runtime does: a
// pattern in a folder part gives no matches, so the argument stays as typed.
std::vector<std::string> expand_pattern(const std::string& pattern) {
  const std::string::size_type slash = pattern.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
  const std::string last = pattern.substr(folder.size());
  std::vector<std::string> matches;
  if (has_wildcard(folder)) return matches;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (wildcard_match(last, name)) matches.push_back(folder + name);
  }
  std::sort(matches.begin(), matches.end());
  return matches;
}

}  // namespace

std::vector<std::string> expand_command_line(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (!has_wildcard(argument)) {
      arguments.push_back(argument);
      continue;
    }
    std::vector<std::string> matches = expand_pattern(argument);
    if (matches.empty()) {
      arguments.push_back(argument);
    } else {
      arguments.insert(arguments.end(), matches.begin(), matches.end());
    }
  }
  return arguments;
}

}  // namespace norvane
