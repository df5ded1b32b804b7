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

/// The name of the bitmap made from the picture file `picture_name`: its last
/// extension (from its last ".") becomes ".bmp", or ".bmp" is appended.
std::string picture_bitmap_name(const std::string& picture_name);

}  // namespace norvane

#endif  // NORVANE_APP_OUTPUT_NAMES_H_
