#ifndef NORVANE_PLATFORM_WILDCARD_MATCH_H_
#define NORVANE_PLATFORM_WILDCARD_MATCH_H_

#include <string>

namespace norvane {

/// True when `name` matches `pattern`, where `*` stands for any run of bytes
/// and `?` for exactly one byte; every other byte stands for itself.
bool wildcard_match(const std::string& pattern, const std::string& name);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_WILDCARD_MATCH_H_
