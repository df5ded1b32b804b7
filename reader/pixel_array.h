#ifndef NORVANE_READER_PIXEL_ARRAY_H_
#define NORVANE_READER_PIXEL_ARRAY_H_

#include <cstdint>
#include <memory>

#include "bitmap/bitmap_header.h"

namespace norvane {

/// Gives a pixel buffer back to the platform layer it came from.
struct PixelRelease {
  std::uint64_t size = 0;
  void operator()(std::uint8_t* data) const;
};

/// The pixel array exactly as the file stores it, bottom row first unless
/// the height is negative.
struct PixelArray {
  std::unique_ptr<std::uint8_t[], PixelRelease> data;  ///< Its release knows the size.
  /// Bytes in the array.
  std::uint64_t size() const { return data ? data.get_deleter().size : 0; }
};

/// Makes `*pixels` an uninitialised array of `size` bytes, without throwing;
/// false when the memory cannot be had. A size of 0 needs no memory.
bool allocate_pixel_array(std::uint64_t size, PixelArray* pixels);

/// What the reader hands to the writer.
struct LoadedBitmap {
  BitmapHeader header;
  PixelArray pixels;
};

}  // namespace norvane

#endif  // NORVANE_READER_PIXEL_ARRAY_H_
