#ifndef NORVANE_VIEW_PNG_OUTPUT_H_
#define NORVANE_VIEW_PNG_OUTPUT_H_

#include <string>

#include "view/picture.h"

namespace norvane_view {

/// Writes `image` as an RGB PNG to a temporary file beside `path` and moves
/// it over `path` once complete; on failure no file is left behind.
bool write_png(const std::string& path, const Image& image, std::string* err);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_PNG_OUTPUT_H_
