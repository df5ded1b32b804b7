#ifndef NORVANE_VIEW_INPUT_FILES_H_
#define NORVANE_VIEW_INPUT_FILES_H_

#include <string>

#include "preview/drawing.h"
#include "view/options.h"

namespace norvane_view {

/// Draws the header file `path` through the preview library.
bool draw_header_file(const std::string& path, const norvane_preview::DrawOptions& options,
                      norvane_preview::Drawing* drawing, std::string* err);

/// Draws the bitmap file `path`, opened once, through the preview library's
/// bitmap entry.
bool draw_bitmap_file(const std::string& path, const norvane_preview::DrawOptions& options,
                      norvane_preview::Drawing* drawing, norvane_preview::Failure* failure);

/// Draws the input the command line names, a header or a bitmap by its name,
/// after refusing option mixes that fit neither.
bool draw_input(const ViewOptions& options, norvane_preview::Drawing* drawing, std::string* err);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_INPUT_FILES_H_
