#ifndef NORVANE_HEADER_OUT_LISTED_ROWS_H_
#define NORVANE_HEADER_OUT_LISTED_ROWS_H_

#include <cstdint>

#include "bitmap/bitmap.h"

namespace norvane {

/// The start of the stored row that the header lists on row line `line`
/// (0 is the top of the picture), whichever way the file stores its rows.
const std::uint8_t* stored_row_for_line(const LoadedBitmap& bitmap, const RowLayout& layout, std::uint64_t line);

/// Puts the layout.bytes_written bytes that row line `line` lists into `out`:
/// a 4-bit row as stored, a 24-bit row reduced and packed.
void listed_row_bytes(const LoadedBitmap& bitmap, const RowLayout& layout, std::uint64_t line, std::uint8_t* out);

}  // namespace norvane

#endif  // NORVANE_HEADER_OUT_LISTED_ROWS_H_
