/*
 * Turns a bitmap's stored pixel array into RGB bytes, top row first, by asking stored_row_for_line
 * for each row and decoding it as 24-bit colours or as 4-bit indices into the table. A failure on
 * the way can leave the image partly filled.
 */
#include "preview/source_image.h"

#include "header_out/listed_rows.h"
#include "preview/colour_table.h"
#include "preview/preview_messages.h"
#include "preview/sized_bytes.h"

namespace norvane_preview {

// The last row counts with its stored bytes, not a full stride: 3 rows with a stride of 8 and 6
// stored bytes need 2 * 8 + 6 = 22 bytes.
bool source_image(const std::uint8_t* pixels, std::uint64_t size, const norvane::RowLayout& layout,
                  const std::vector<Rgb>& table, const norvane::BitmapHeader& header, const std::string& name,
                  Image* image, norvane::Failure* failure) {
  // The converter's checks cover the bytes its rows list, which leave out an
  // odd last pixel; the source needs every pixel, so the bounds are checked here.
  if (layout.rows > 0 && (layout.rows - 1) * layout.stride + layout.stored_row_bytes > size) {
    *failure = norvane::Failure{norvane::FailureKind::kRefused, source_past_end_text(name)};
    return false;
  }
  const std::uint64_t width = layout.width;
  image->width = width;
  image->height = layout.rows;
  if (!resize_bytes(&image->rgb, 3 * width * layout.rows, failure)) return false;
  std::uint8_t* out = image->rgb.data();
  for (std::uint64_t line = 0; line < layout.rows; ++line) {
    const std::uint8_t* row = norvane::stored_row_for_line(pixels, layout, line);
    for (std::uint64_t x = 0; x < width; ++x, out += 3) {
      if (layout.colour) {
        // Stored pixels run blue, green, red, so the order is reversed here.
        out[0] = row[3 * x + 2];
        out[1] = row[3 * x + 1];
        out[2] = row[3 * x];
        continue;
      }
      // The left pixel of a pair is in the high nibble: x = 5 reads the low nibble of row[2].
      const std::uint8_t index = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
      if (index >= table.size()) {
        *failure = norvane::Failure{norvane::FailureKind::kRefused, outside_table_refusal(header, name, index)};
        return false;
      }
      out[0] = table[index].red;
      out[1] = table[index].green;
      out[2] = table[index].blue;
    }
  }
  return true;
}

}  // namespace norvane_preview
