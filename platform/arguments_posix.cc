#include "platform/arguments.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace norvane {

namespace {

bool has_wildcard(const std::string& text) {
  return text.find_first_of("*?") != std::string::npos;
}

std::vector<std::string> split_at_slashes(const std::string& path) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    std::string::size_type slash = path.find('/', start);
    if (slash == std::string::npos) {
      parts.push_back(path.substr(start));
      return parts;
    }
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
}

// Expands one argument component by component, so that a wildcard in a
// directory part works as it does in the final name.
std::vector<std::string> expand_pattern(const std::string& pattern) {
  const std::vector<std::string> parts = split_at_slashes(pattern);
  std::vector<std::string> prefixes{""};
  for (std::size_t i = 0; i < parts.size() && !prefixes.empty(); ++i) {
    const bool last = i + 1 == parts.size();
    const std::string separator = last ? "" : "/";
    std::vector<std::string> next;
    for (const std::string& prefix : prefixes) {
      if (!has_wildcard(parts[i])) {
        next.push_back(prefix + parts[i] + separator);
        continue;
      }
      std::error_code ec;
      std::filesystem::directory_iterator it(prefix.empty() ? "." : prefix, ec);
      for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!wildcard_match(parts[i], name)) continue;
        std::error_code type_ec;
        if (!last && !it->is_directory(type_ec)) continue;
        next.push_back(prefix + name + separator);
      }
    }
    prefixes.swap(next);
  }
  std::sort(prefixes.begin(), prefixes.end());
  return prefixes;
}

}  // namespace

bool wildcard_match(const std::string& pattern, const std::string& name) {
  // Iterative matcher with one back-track point for the latest `*`.
  std::size_t p = 0, n = 0;
  std::size_t star = std::string::npos, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_n = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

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
