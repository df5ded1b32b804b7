/*
 * Fills a ListedRows from a loaded bitmap: one buffer is sized for the whole picture, then each
 * line is written into its own slice.
 */
#include "view/bitmap_rows.h"

#include "header_out/listed_rows.h"
#include "view/picture.h"

namespace norvane_view {

bool bitmap_rows(const norvane::LoadedBitmap& bitmap, ListedRows* rows, std::string* err) {
  const norvane::RowLayout layout = norvane::row_layout(bitmap.header);
  rows->row_bytes = layout.bytes_written;
  rows->rows = layout.rows;
  if (!resize_bytes(&rows->bytes, layout.bytes_written * layout.rows, err)) return false;
  for (std::uint64_t line = 0; line < layout.rows; ++line) {
    norvane::listed_row_bytes(bitmap, layout, line, rows->bytes.data() + line * layout.bytes_written);
  }
  return true;
}

}  // namespace norvane_view
