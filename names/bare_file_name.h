#ifndef NORVANE_NAMES_BARE_FILE_NAME_H_
#define NORVANE_NAMES_BARE_FILE_NAME_H_

#include <string>

namespace norvane {

/// The name the converter would be given in the file's own folder: `path`
/// after its last "/" (on Windows also "\" or ":"), or `path` when it has none.
std::string bare_file_name(const std::string& path);

}  // namespace norvane

#endif  // NORVANE_NAMES_BARE_FILE_NAME_H_
