#ifndef NORVANE_BITMAP_ROW_LAYOUT_H_
#define NORVANE_BITMAP_ROW_LAYOUT_H_

#include <cstdint>

#include "bitmap/bitmap_header.h"

namespace norvane {

/// How a 4- or 24-bit pixel array stores its rows and what each row line of
/// the header lists, in 64 bits.
struct RowLayout {
  std::uint64_t width = 0;              ///< Pixels in a row: biWidth, a negative one taken as 0.
  std::uint64_t rows = 0;               ///< |biHeight|.
  bool top_down = false;                ///< Stored top row first (negative height).
  bool colour = false;                  ///< 24 bits a pixel, listed as colour codes; else 4-bit indices.
  std::uint64_t stride = 0;             ///< Bytes between the starts of stored rows, padding included.
  std::uint64_t stored_row_bytes = 0;   ///< Bytes that hold a stored row's pixels, padding left out.
  std::uint64_t listed_bytes = 0;       ///< Bytes each row line lists: width / 2.
  std::uint64_t listed_from_bytes = 0;  ///< Bytes at a stored row's start that its listed bytes come from.
};

/// The layout of a 4- or 24-bit header; the one place a negative width is clamped.
RowLayout row_layout(const BitmapHeader& header);

}  // namespace norvane

#endif  // NORVANE_BITMAP_ROW_LAYOUT_H_
