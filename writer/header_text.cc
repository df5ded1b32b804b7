/*
 * Builds a #define with one continued line per bitmap row, sending all text through a single
 * TextBuffer to the sink and stopping at the first refused piece.
 */
#include "writer/header_text.h"

#include "header_out/listed_rows.h"

namespace norvane {

bool write_header_text(const std::string& macro_name, const LoadedBitmap& bitmap,
                       const char* line_end, const TextSink& sink) {
  TextBuffer text(sink);
  if (!text.ready()) return false;
  // The backslash must sit directly before the line end, or the preprocessor would end the macro
  // there.
  const std::string row_end = std::string("\\") + line_end;

  if (!text.append("#define " + macro_name + " { " + row_end)) return false;
  const RowLayout layout = row_layout(bitmap.header);
  const ListedBytesSink constants = [&text](const std::uint8_t* bytes, std::size_t count) {
    return text.append_constants(bytes, count);
  };
  for (std::uint64_t line = 0; line < layout.rows; ++line) {
    if (!list_row(bitmap.pixels.data.get(), layout, line, constants) || !text.append(row_end)) return false;
  }
  return text.append(std::string("}") + line_end) && text.flush();
}

}  // namespace norvane
