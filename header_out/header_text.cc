/*
 * Turns a loaded bitmap into a #define whose value is a braced list of hex constants, one line per
 * picture row. 4-bit rows go to the text buffer as stored; 24-bit rows are first packed two pixels
 * to a byte. The first failure ends the writing with false, when the sink may already hold part of
 * the text.
 */
#include "header_out/header_text.h"

#include <algorithm>

#include "header_out/colour.h"
#include "header_out/listed_rows.h"

namespace norvane {

namespace {

// A 24-bit row is packed a chunk at a time, so that a row of any width needs
// only this much room.
constexpr std::size_t kPackChunkPairs = 4096;

bool append_colour_row(TextBuffer* text, const std::uint8_t* row, std::uint64_t pairs) {
  std::uint8_t packed[kPackChunkPairs];
  while (pairs > 0) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(pairs, kPackChunkPairs));
    // The packer counts pixels, two to a pair. A row of 10000 pairs goes as 4096, 4096 and 1808.
    pack_colour_row(row, 2 * n, packed);
    if (!text->append_constants(packed, n)) return false;
    row += 6 * n;
    pairs -= n;
  }
  return true;
}

}  // namespace

bool write_header_text(const std::string& macro_name, const LoadedBitmap& bitmap,
                       const char* line_end, const TextSink& sink) {
  TextBuffer text(sink);
  if (!text.ready()) return false;
  // The backslash continues the macro on the next line; the closing brace goes without it, which
  // ends the macro.
  const std::string row_end = std::string("\\") + line_end;

  if (!text.append("#define " + macro_name + " { " + row_end)) return false;
  const RowLayout layout = row_layout(bitmap.header);
  const bool colour = bitmap.header.biBitCount == 24;
  for (std::uint64_t line = 0; line < layout.rows; ++line) {
    const std::uint8_t* row = stored_row_for_line(bitmap, layout, line);
    const bool ok = colour ? append_colour_row(&text, row, layout.bytes_written)
                           : text.append_constants(row, static_cast<std::size_t>(layout.bytes_written));
    if (!ok || !text.append(row_end)) return false;
  }
  return text.append(std::string("}") + line_end) && text.flush();
}

}  // namespace norvane
