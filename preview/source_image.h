#ifndef NORVANE_PREVIEW_SOURCE_IMAGE_H_
#define NORVANE_PREVIEW_SOURCE_IMAGE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "bitmap/bitmap_header.h"
#include "bitmap/row_layout.h"
#include "messages/failure.h"
#include "preview/image.h"

namespace norvane_preview {

/// The bitmap `name`, with `header`, as stored, every pixel of every row,
/// from its pixel array of `size` bytes laid out as `layout`: 24-bit pixels
/// in their own colours, 4-bit indices in `table` (unused for 24 bits).
bool source_image(const std::uint8_t* pixels, std::uint64_t size, const norvane::RowLayout& layout,
                  const std::vector<Rgb>& table, const norvane::BitmapHeader& header, const std::string& name,
                  Image* image, norvane::Failure* failure);

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_SOURCE_IMAGE_H_
