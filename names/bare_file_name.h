#ifndef NORVANE_NAMES_BARE_FILE_NAME_H_
#define NORVANE_NAMES_BARE_FILE_NAME_H_

#include <string>

namespace norvane {

/// The name the converter would be given in the file's own folder: `path`
/// after its last "/" (on Windows also "\" or ":"), or `path` when it has none.
std::string bare_file_name(const std::string& path);

/// The characters that end a path's folder part on this host: "/", or on
/// Windows "/", "\" and ":". Defined by the platform's half
/// (platform/host_facts_*).
const char* path_separators();

}  // namespace norvane

#endif  // NORVANE_NAMES_BARE_FILE_NAME_H_
