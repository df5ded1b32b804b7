/*
 * Turns palette indices into RGB pixels, joins two images and enlarges one. Pixels take three
 * bytes, red, green, blue, with no padding between rows, so row y starts at 3 * width * y. Each
 * result is sized through resize_bytes before it is filled.
 */
#include "preview/compose.h"

#include <algorithm>

#include "preview/preview_messages.h"
#include "preview/sized_bytes.h"

namespace norvane_preview {

bool colour_image(const Picture& picture, Image* image, norvane::Failure* failure) {
  image->width = picture.width;
  image->height = picture.height;
  if (!resize_bytes(&image->rgb, 3 * picture.values.size(), failure)) return false;
  for (std::size_t i = 0; i < picture.values.size(); ++i) {
    // The mask keeps the index within 0 to 15 whatever the high bits hold.
    const Rgb& colour = picture.palette[picture.values[i] & 0x0F];
    image->rgb[3 * i] = colour.red;
    image->rgb[3 * i + 1] = colour.green;
    image->rgb[3 * i + 2] = colour.blue;
  }
  return true;
}

bool side_by_side(const Image& left, const Image& right, Image* joined, norvane::Failure* failure) {
  if (left.height != right.height) {
    *failure = norvane::Failure{norvane::FailureKind::kRefused, kUnequalHeights};
    return false;
  }
  joined->width = left.width + right.width;
  joined->height = left.height;
  if (!resize_bytes(&joined->rgb, 3 * joined->width * joined->height, failure)) return false;
  auto out = joined->rgb.begin();
  for (std::uint64_t y = 0; y < left.height; ++y) {
    // copy_n returns the end of what it wrote, so out runs on from row to row: widths 2 and 3 add
    // 6, then 9 bytes.
    out = std::copy_n(left.rgb.begin() + static_cast<std::ptrdiff_t>(3 * left.width * y), 3 * left.width, out);
    out = std::copy_n(right.rgb.begin() + static_cast<std::ptrdiff_t>(3 * right.width * y), 3 * right.width, out);
  }
  return true;
}

// The result must be a different object from the image, whose size is still read after the
// result's is set.
bool scale_image(const Image& image, std::uint64_t scale, Image* scaled, norvane::Failure* failure) {
  scaled->width = image.width * scale;
  scaled->height = image.height * scale;
  if (!resize_bytes(&scaled->rgb, 3 * scaled->width * scaled->height, failure)) return false;
  const std::uint64_t out_row = 3 * scaled->width;
  for (std::uint64_t y = 0; y < image.height; ++y) {
    std::uint8_t* first = scaled->rgb.data() + y * scale * out_row;
    const std::uint8_t* in = image.rgb.data() + 3 * image.width * y;
    for (std::uint64_t x = 0; x < image.width; ++x) {
      // At scale 3, the pixel at x = 2 fills columns 6 to 8.
      for (std::uint64_t k = 0; k < scale; ++k) std::copy_n(in + 3 * x, 3, first + 3 * (x * scale + k));
    }
    // The block's first row is finished, so it is copied whole to the scale - 1 rows below it.
    for (std::uint64_t k = 1; k < scale; ++k) std::copy_n(first, out_row, first + k * out_row);
  }
  return true;
}

}  // namespace norvane_preview
