/*
 * Turns packed 4-bit rows into one value a pixel, those values into RGB bytes, and joins or
 * enlarges RGB pictures. The functions share no state: the caller hands each result to the next
 * step, and output buffers are sized through resize_bytes. Sizes are multiplied unchecked in those
 * steps, so a caller must first rule out oversized pictures with too_large_problem or
 * size_problem.
 */
#include "view/picture.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "view/irgb_palette.h"

namespace norvane_view {

std::string too_large_problem(const std::string& name, std::uint64_t width, std::uint64_t height,
                              std::uint64_t scale) {
  // Each factor is checked before it multiplies, so that nothing wraps.
  const bool too_large = width > kMaxPixels || height > kMaxPixels || width * height > kMaxPixels ||
                         scale > kMaxPixels || width * height * scale > kMaxPixels ||
                         width * height * scale * scale > kMaxPixels;
  // With each factor at most 2^28, the largest product formed is 2^56. At scale 64, 64 by 1024 is
  // exactly 2^28 and passes; 8192 by 16 is 2^29 and fails.
  if (too_large) {
    return name + ": picture too large: " + std::to_string(width) + " by " + std::to_string(height) +
           " pixels at scale " + std::to_string(scale) + " is more than 2^28 pixels";
  }
  return "";
}

std::string size_problem(const std::string& name, std::uint64_t width, std::uint64_t height,
                         std::uint64_t scale) {
  // Needed because a product of zero passes the cap below; rows come first, so 0 by 0 reports
  // missing rows.
  if (height == 0) return name + ": empty picture: there are no rows";
  if (width == 0) return name + ": empty picture: the rows hold no pixels";
  return too_large_problem(name, width, height, scale);
}

bool resize_bytes(std::vector<std::uint8_t>* bytes, std::uint64_t size, std::string* err) {
  try {
    // Keeps the cast below from cutting a 64-bit size; the throw shares one handler with a failed
    // allocation.
    if (size > bytes->max_size()) throw std::length_error("size");
    bytes->resize(static_cast<std::size_t>(size));
    return true;
  } catch (const std::exception&) {
    *err = "not enough memory for the picture";
    return false;
  }
}

bool unpack_rows(const std::vector<std::uint8_t>& bytes, std::uint64_t row_bytes, std::uint64_t rows,
                 bool high_first, Picture* picture, std::string* err) {
  // Only a shortage fails; bytes past the last row are ignored.
  if (bytes.size() < row_bytes * rows) {
    *err = "internal error: fewer row bytes than rows";
    return false;
  }
  picture->width = 2 * row_bytes;
  picture->height = rows;
  picture->palette = irgb_palette();
  picture->irgb = true;
  if (!resize_bytes(&picture->values, 2 * row_bytes * rows, err)) return false;
  for (std::uint64_t i = 0; i < row_bytes * rows; ++i) {
    const std::uint8_t high = bytes[i] >> 4;
    const std::uint8_t low = bytes[i] & 0x0F;
    // Byte 0x1A gives 1 then 10 when `high_first`, else 10 then 1.
    picture->values[2 * i] = high_first ? high : low;
    picture->values[2 * i + 1] = high_first ? low : high;
  }
  return true;
}

bool colour_image(const Picture& picture, Image* image, std::string* err) {
  image->width = picture.width;
  image->height = picture.height;
  if (!resize_bytes(&image->rgb, 3 * picture.values.size(), err)) return false;
  for (std::size_t i = 0; i < picture.values.size(); ++i) {
    // The mask keeps the index inside the 16 entries.
    const Rgb& colour = picture.palette[picture.values[i] & 0x0F];
    image->rgb[3 * i] = colour.red;
    image->rgb[3 * i + 1] = colour.green;
    image->rgb[3 * i + 2] = colour.blue;
  }
  return true;
}

bool side_by_side(const Image& left, const Image& right, Image* joined, std::string* err) {
  if (left.height != right.height) {
    *err = "internal error: pictures of different heights side by side";
    return false;
  }
  // `joined` must be neither input: its size and bytes change while both are still read.
  joined->width = left.width + right.width;
  joined->height = left.height;
  if (!resize_bytes(&joined->rgb, 3 * joined->width * joined->height, err)) return false;
  // `out` runs on through the rows, so each left row is followed directly by its right one.
  auto out = joined->rgb.begin();
  for (std::uint64_t y = 0; y < left.height; ++y) {
    out = std::copy_n(left.rgb.begin() + static_cast<std::ptrdiff_t>(3 * left.width * y), 3 * left.width, out);
    out = std::copy_n(right.rgb.begin() + static_cast<std::ptrdiff_t>(3 * right.width * y), 3 * right.width, out);
  }
  return true;
}

bool scale_image(const Image& image, std::uint64_t scale, Image* scaled, std::string* err) {
  scaled->width = image.width * scale;
  scaled->height = image.height * scale;
  if (!resize_bytes(&scaled->rgb, 3 * scaled->width * scaled->height, err)) return false;
  const std::uint64_t out_row = 3 * scaled->width;
  for (std::uint64_t y = 0; y < image.height; ++y) {
    std::uint8_t* first = scaled->rgb.data() + y * scale * out_row;
    const std::uint8_t* in = image.rgb.data() + 3 * image.width * y;
    for (std::uint64_t x = 0; x < image.width; ++x) {
      // At scale 3, source pixel 2 fills columns 6 to 8.
      for (std::uint64_t k = 0; k < scale; ++k) std::copy_n(in + 3 * x, 3, first + 3 * (x * scale + k));
    }
    // Copies the finished first row down; at scale 1 there is nothing to copy.
    for (std::uint64_t k = 1; k < scale; ++k) std::copy_n(first, out_row, first + k * out_row);
  }
  return true;
}

}  // namespace norvane_view
