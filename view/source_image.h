#ifndef NORVANE_VIEW_SOURCE_IMAGE_H_
#define NORVANE_VIEW_SOURCE_IMAGE_H_

#include <string>
#include <vector>

#include "bitmap/bitmap.h"
#include "view/picture.h"

namespace norvane_view {

/// Reads the colour table of the 4-bit bitmap file `path` whose headers are
/// `header`: biClrUsed entries (16 when 0), at most 16, and only those that
/// lie before the pixel array.
bool read_colour_table(const std::string& path, const norvane::BitmapHeader& header,
                       std::vector<Rgb>* table, std::string* err);

/// Draws `picture`, whose values are the 4-bit indices of the bitmap `name`,
/// in `table`; fails when a pixel uses an index the table lacks.
bool use_colour_table(const std::vector<Rgb>& table, const std::string& name, Picture* picture,
                      std::string* err);

/// The bitmap `name` as stored, every pixel of every row: 24-bit pixels in
/// their own colours, 4-bit indices in `table` (unused for 24 bits).
bool source_image(const norvane::LoadedBitmap& bitmap, const std::vector<Rgb>& table, const std::string& name,
                  Image* image, std::string* err);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_SOURCE_IMAGE_H_
