/*
 * Rebuilds in memory the rows that a converted header lists, by running list_row over each line
 * with a sink that appends to one buffer.
 */
#include "preview/bitmap_rows.h"

#include <cstring>

#include "header_out/listed_rows.h"
#include "preview/sized_bytes.h"

namespace norvane_preview {

bool bitmap_rows(const std::uint8_t* pixels, const norvane::RowLayout& layout, HeaderRows* rows,
                 norvane::Failure* failure) {
  rows->row_bytes = layout.listed_bytes;
  rows->rows = layout.rows;
  if (!resize_bytes(&rows->bytes, layout.listed_bytes * layout.rows, failure)) return false;
  std::uint8_t* out = rows->bytes.data();
  // The buffer is sized beforehand and out only moves forward, so the lines must be listed in
  // order.
  const norvane::ListedBytesSink keep = [&out](const std::uint8_t* bytes, std::size_t count) {
    std::memcpy(out, bytes, count);
    out += count;
    return true;
  };
  for (std::uint64_t line = 0; line < layout.rows; ++line) norvane::list_row(pixels, layout, line, keep);
  return true;
}

}  // namespace norvane_preview
