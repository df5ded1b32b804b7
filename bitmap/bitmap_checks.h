#ifndef NORVANE_BITMAP_BITMAP_CHECKS_H_
#define NORVANE_BITMAP_BITMAP_CHECKS_H_

#include <cstdint>
#include <string>

#include "bitmap/bitmap_header.h"

namespace norvane {

/// The reader's first checks, on the `got` bytes at the file's start (only
/// the first kBitmapHeaderBytes are looked at): "BM", then a complete 40-byte
/// information header. True with the headers in `*header`, else false with
/// the message in `*err`.
bool check_bitmap_start(const std::uint8_t* bytes, std::uint64_t got, BitmapHeader* header, std::string* err);

/// The reader's remaining checks, in order, on headers that passed
/// check_bitmap_start and the file's `length`: the file size, the image
/// size, the bit count and the row walk; false with the message in `*err`.
bool check_bitmap_sizes(const BitmapHeader& header, std::uint64_t length, std::string* err);

}  // namespace norvane

#endif  // NORVANE_BITMAP_BITMAP_CHECKS_H_
