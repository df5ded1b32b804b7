#include "header_out/listed_rows.h"

#include <cstring>

#include "header_out/colour.h"

namespace norvane {

const std::uint8_t* stored_row_for_line(const LoadedBitmap& bitmap, const RowLayout& layout, std::uint64_t line) {
  const std::uint64_t stored = layout.top_down ? line : layout.rows - 1 - line;
  return bitmap.pixels.data.get() + stored * layout.stride;
}

void listed_row_bytes(const LoadedBitmap& bitmap, const RowLayout& layout, std::uint64_t line, std::uint8_t* out) {
  const std::uint8_t* row = stored_row_for_line(bitmap, layout, line);
  if (bitmap.header.biBitCount == 24) {
    pack_colour_row(row, 2 * layout.bytes_written, out);
  } else if (layout.bytes_written > 0) {
    std::memcpy(out, row, static_cast<std::size_t>(layout.bytes_written));
  }
}

}  // namespace norvane
