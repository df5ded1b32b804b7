/*
 * Finds a row line's stored bytes and streams what is listed for it to a sink, directly or through
 * a stack buffer refilled piece by piece.
 */
#include "header_out/listed_rows.h"

#include <algorithm>

#include "header_out/colour.h"

namespace norvane {

const std::uint8_t* stored_row_for_line(const std::uint8_t* pixels, const RowLayout& layout, std::uint64_t line) {
  const std::uint64_t stored = layout.top_down ? line : layout.rows - 1 - line;
  return pixels + stored * layout.stride;
}

bool list_row(const std::uint8_t* pixels, const RowLayout& layout, std::uint64_t line, const ListedBytesSink& take) {
  const std::uint8_t* row = stored_row_for_line(pixels, layout, line);
  if (!layout.colour) {
    return layout.listed_bytes == 0 || take(row, static_cast<std::size_t>(layout.listed_bytes));
  }
  std::uint8_t packed[kListedPieceBytes];
  for (std::uint64_t left = layout.listed_bytes; left > 0;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, kListedPieceBytes));
    pack_colour_row(row, 2 * n, packed);
    if (!take(packed, n)) return false;
    // Each listed byte uses two 3-byte pixels.
    row += 6 * n;
    left -= n;
  }
  return true;
}

}  // namespace norvane
