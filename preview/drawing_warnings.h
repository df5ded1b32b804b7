#ifndef NORVANE_PREVIEW_DRAWING_WARNINGS_H_
#define NORVANE_PREVIEW_DRAWING_WARNINGS_H_

#include <string>
#include <vector>

#include "preview/drawing.h"

namespace norvane_preview {

/// The last part of the path `name`, the bare name the converter would be
/// given in the file's own folder: after the last "/" (also "\" and ":" on
/// Windows).
std::string bare_file_name(const std::string& name);

/// True when `name` is a C identifier in ASCII: letters, digits and
/// underscores, not empty and not starting with a digit.
bool is_c_identifier(const std::string& name);

/// What the header of a successful `drawing` will not show, one text a case
/// in this order, none for an ordinary input. A bitmap: stored compressed;
/// of odd width; 4-bit with a colour table whose entries are not the first
/// colours of the colour-code palette; a bare file name whose macro, as the
/// converter derives it, is not a C identifier. A header: its own macro is
/// not a C identifier.
std::vector<std::string> drawing_warnings(const Drawing& drawing);

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_DRAWING_WARNINGS_H_
