#ifndef NORVANE_VIEW_INPUT_FILES_H_
#define NORVANE_VIEW_INPUT_FILES_H_

#include <string>
#include <vector>

#include "messages/failure.h"
#include "preview/drawing.h"
#include "view/view_options.h"

namespace norvane_view {

/// Draws the header file `path` through the preview library.
bool draw_header_file(const std::string& path, const norvane_preview::DrawOptions& options,
                      norvane_preview::Drawing* drawing, norvane::Failure* failure);

/// Draws the bitmap file `path`, opened once, through the preview library's
/// bitmap entry.
bool draw_bitmap_file(const std::string& path, const norvane_preview::DrawOptions& options,
                      norvane_preview::Drawing* drawing, norvane::Failure* failure);

/// Draws the picture file `path` as the bitmap the picture library makes of
/// it with `prepare`; with --compare the picture as decoded, laid over the
/// background, is the source. The library's warnings go to `*warnings`.
bool draw_picture_file(const std::string& path, const norvane_picture::PrepareOptions& prepare,
                       const norvane_preview::DrawOptions& options, norvane_preview::Drawing* drawing,
                       std::vector<std::string>* warnings, std::string* err);

/// Draws the input the command line names: a header by its name, a picture
/// by its first bytes (PNG, JPEG, GIF) or when picture options are given, or
/// else a bitmap; after refusing option mixes that fit none.
bool draw_input(const ViewOptions& options, norvane_preview::Drawing* drawing, std::vector<std::string>* warnings,
                std::string* err);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_INPUT_FILES_H_
