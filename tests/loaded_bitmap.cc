/*
 * Builds a bitmap in memory for tests, without a file, setting just the header's dimensions, bit
 * count and image size.
 */
#include "tests/loaded_bitmap.h"

#include <algorithm>
#include <cstdlib>

namespace norvane_test {

norvane::LoadedBitmap bitmap_of(std::int32_t width, std::int32_t height, std::uint16_t bits,
                                const std::vector<std::uint8_t>& pixels) {
  norvane::LoadedBitmap bitmap;
  bitmap.header.biWidth = width;
  bitmap.header.biHeight = height;
  bitmap.header.biBitCount = bits;
  bitmap.header.biSizeImage = static_cast<std::uint32_t>(pixels.size());
  // The copy below needs this storage, so a failed allocation ends the test program.
  if (!norvane::allocate_pixel_array(pixels.size(), &bitmap.pixels)) std::abort();
  std::copy(pixels.begin(), pixels.end(), bitmap.pixels.data.get());
  return bitmap;
}

}  // namespace norvane_test
