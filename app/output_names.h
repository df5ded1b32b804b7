#ifndef NORVANE_APP_OUTPUT_NAMES_H_
#define NORVANE_APP_OUTPUT_NAMES_H_

#include <string>

namespace norvane {

/// The two names the output takes.
struct OutputNames {
  std::string file_name;   ///< The argument up to its first "." with ".h" appended.
  std::string macro_name;  ///< The same cut name with a to z in capitals.
};

/// Derives the output file name and the macro name from the input argument:
/// the argument is cut at its first "." (or kept whole when it has none).
/// Touches no file.
OutputNames derive_output_names(const std::string& argument);

}  // namespace norvane

#endif  // NORVANE_APP_OUTPUT_NAMES_H_
