#ifndef NORVANE_READER_BITMAP_READER_H_
#define NORVANE_READER_BITMAP_READER_H_

#include <cstdio>
#include <memory>
#include <string>

#include "bitmap/bitmap_header.h"
#include "reader/pixel_array.h"

namespace norvane {

/// Closes a file the reader opened.
struct InputFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

/// A bitmap file that passed every check read_bitmap makes before it
/// allocates, still open, with its headers.
struct CheckedBitmapFile {
  std::unique_ptr<std::FILE, InputFileCloser> file;
  BitmapHeader header;
};

/// Opens `path` and runs read_bitmap's checks in their order without loading
/// the pixel array; false with read_bitmap's message in `*err`.
bool open_checked_bitmap(const std::string& path, CheckedBitmapFile* checked, std::string* err);

/// Loads the pixel array of `checked`, the file `path`, into `*pixels`;
/// false with read_bitmap's message in `*err`, and `*out_of_memory` set when
/// the array's memory could not be had.
bool load_pixel_array(const CheckedBitmapFile& checked, const std::string& path, PixelArray* pixels,
                      std::string* err, bool* out_of_memory);

/// Opens `path`, checks its headers in a fixed order and loads its pixel
/// array. On failure returns false with the message to print in `*err`; the
/// file is closed on every return.
bool read_bitmap(const std::string& path, LoadedBitmap* bitmap, std::string* err);

/// The same, with `*out_of_memory` set on failure when it was for want of
/// memory for the pixel array.
bool read_bitmap(const std::string& path, LoadedBitmap* bitmap, std::string* err, bool* out_of_memory);

}  // namespace norvane

#endif  // NORVANE_READER_BITMAP_READER_H_
