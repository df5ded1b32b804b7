#ifndef NORVANE_BITMAP_BITMAP_READER_H_
#define NORVANE_BITMAP_BITMAP_READER_H_

#include <string>

#include "bitmap/bitmap.h"

namespace norvane {

/// Opens `path`, checks its headers in a fixed order and loads its pixel
/// array. On failure returns false with the message to print in `*err`; the
/// file is closed on every return.
bool read_bitmap(const std::string& path, LoadedBitmap* bitmap, std::string* err);

/// Runs read_bitmap's checks on `path` without loading the pixel array: true
/// with the headers in `*header` where read_bitmap would go on to allocate,
/// otherwise false with its message in `*err`.
bool inspect_bitmap(const std::string& path, BitmapHeader* header, std::string* err);

}  // namespace norvane

#endif  // NORVANE_BITMAP_BITMAP_READER_H_
