/*
 * Returns what follows the last of the host's separators; a path ending in one gives an empty
 * name.
 */
#include "names/bare_file_name.h"

#include "platform/host_facts/host_facts.h"

namespace norvane {

std::string bare_file_name(const std::string& path) {
  const std::size_t last = path.find_last_of(path_separators());
  return last == std::string::npos ? path : path.substr(last + 1);
}

}  // namespace norvane
