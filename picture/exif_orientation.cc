/*
 * Finds the orientation number in TIFF-form Exif data and rearranges a decoded picture's pixels to
 * suit it. The parser reads the first IFD alone and answers 1 for data it cannot follow, so
 * callers need no error path. The turning step takes the number from the picture and sets it to 1
 * once done, so a second call changes nothing.
 */
#include "picture/exif_orientation.h"

#include <cstdlib>
#include <cstring>

namespace norvane_picture {

unsigned exif_orientation(const std::uint8_t* tiff, std::uint64_t size) {
  if (size < 8) return 1;
  const bool little = tiff[0] == 'I' && tiff[1] == 'I' && tiff[2] == 42 && tiff[3] == 0;
  const bool big = tiff[0] == 'M' && tiff[1] == 'M' && tiff[2] == 0 && tiff[3] == 42;
  if (!little && !big) return 1;
  const auto u16 = [&](std::uint64_t at) -> std::uint64_t {
    return little ? (tiff[at] | std::uint64_t{tiff[at + 1]} << 8) : (std::uint64_t{tiff[at]} << 8 | tiff[at + 1]);
  };
  const auto u32 = [&](std::uint64_t at) -> std::uint64_t {
    return little ? (u16(at) | u16(at + 2) << 16) : (u16(at) << 16 | u16(at + 2));
  };
  const std::uint64_t ifd = u32(4);
  // The entry count needs two bytes at `ifd`; `size` is at least 8 here, so the subtraction cannot
  // wrap.
  if (ifd > size - 2) return 1;
  const std::uint64_t entries = u16(ifd);
  for (std::uint64_t i = 0; i < entries; ++i) {
    const std::uint64_t at = ifd + 2 + 12 * i;
    // Checked for each entry, so a count larger than the data holds ends the search at the first
    // entry that does not fit.
    if (size < 12 || at > size - 12) return 1;
    // Tag 0x0112, one SHORT, held in the entry itself.
    if (u16(at) != 0x0112) continue;
    if (u16(at + 2) != 3 || u32(at + 4) != 1) return 1;
    const std::uint64_t value = u16(at + 8);
    return value >= 1 && value <= 8 ? static_cast<unsigned>(value) : 1;
  }
  return 1;
}

bool turn_upright(DecodedPicture* picture) {
  const unsigned orientation = picture->orientation;
  if (orientation < 2 || orientation > 8 || !picture->pixels) return true;
  const std::uint64_t w = picture->width;
  const std::uint64_t h = picture->height;
  const unsigned n = picture->channels;
  const bool swap = orientation >= 5;
  const std::uint64_t out_w = swap ? h : w;
  std::uint8_t* turned = static_cast<std::uint8_t*>(std::malloc(w * h * n));
  if (turned == nullptr) return false;
  const std::uint8_t* from = picture->pixels.get();
  // Where the stored pixel (x, y) goes, for each orientation: 2 mirrors
  // left to right, 3 turns half round, 4 mirrors top to bottom, 5
  // transposes, 6 turns a quarter clockwise, 7 transposes the other way, 8
  // turns a quarter anticlockwise.
  for (std::uint64_t y = 0; y < h; ++y) {
    for (std::uint64_t x = 0; x < w; ++x) {
      std::uint64_t tx = x;
      std::uint64_t ty = y;
      switch (orientation) {
        case 2: tx = w - 1 - x; break;
        case 3: tx = w - 1 - x; ty = h - 1 - y; break;
        case 4: ty = h - 1 - y; break;
        case 5: tx = y; ty = x; break;
        case 6: tx = h - 1 - y; ty = x; break;
        case 7: tx = h - 1 - y; ty = w - 1 - x; break;
        case 8: tx = y; ty = w - 1 - x; break;
        default: break;
      }
      // For orientation 6 on a 3 by 2 picture, pixel (0, 0) goes to (1, 0) of a picture 2 wide,
      // which is index 1.
      std::memcpy(turned + (ty * out_w + tx) * n, from + (y * w + x) * n, n);
    }
  }
  // The buffer came from malloc, so its deleter must be free; `from` is not used past this point.
  picture->pixels.reset(turned, std::free);
  if (swap) {
    picture->width = h;
    picture->height = w;
  }
  picture->orientation = 1;
  return true;
}

}  // namespace norvane_picture
