#ifndef NORVANE_PREVIEW_DRAWING_WARNINGS_H_
#define NORVANE_PREVIEW_DRAWING_WARNINGS_H_

#include <string>
#include <vector>

#include "preview/drawing.h"

namespace norvane_preview {

/// What the header of a successful `drawing` will not show, one text a case
/// in this order, none for an ordinary input. A bitmap: stored compressed;
/// of odd width; 4-bit with a colour table whose entries are not the first
/// colours of the colour-code palette; a file name whose macro, as the
/// converter derives it from the bare name (after the last "/", on Windows
/// also "\" or ":"), is not a C identifier in ASCII. A header: its own macro
/// is not one.
std::vector<std::string> drawing_warnings(const Drawing& drawing);

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_DRAWING_WARNINGS_H_
