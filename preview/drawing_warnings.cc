/*
 * Collects, in a fixed order, the texts for what the header of a finished drawing will not show. A
 * drawing made from a header is judged by its macro name alone and returns early, since the bitmap
 * fields are not filled for it; a bitmap goes through compression, width, colour table and derived
 * macro name.
 */
#include "preview/drawing_warnings.h"

#include "bitmap/row_layout.h"
#include "header_out/irgb_palette.h"
#include "names/bare_file_name.h"
#include "names/c_identifier.h"
#include "names/output_names.h"
#include "preview/preview_messages.h"

namespace norvane_preview {

std::vector<std::string> drawing_warnings(const Drawing& drawing) {
  std::vector<std::string> warnings;
  if (!drawing.from_bitmap) {
    if (!norvane::is_c_identifier(drawing.macro_name)) {
      warnings.push_back(macro_name_warning(drawing.name, drawing.macro_name));
    }
    return warnings;
  }
  const norvane::BitmapHeader& header = drawing.header;
  // The converter lists the pixel array whatever this field says.
  if (header.biCompression != 0) warnings.push_back(compressed_warning(drawing.name, header.biCompression));
  const norvane::RowLayout layout = norvane::row_layout(header);
  if (layout.width % 2 != 0) warnings.push_back(odd_width_warning(drawing.name, layout.width));
  // Only the entries the file holds count: a short table that agrees is the palette's start.
  if (!layout.colour) {
    // Stops at the first entry that differs, so a wholly foreign table gives one warning, not
    // sixteen. An empty table gives none.
    for (std::size_t i = 0; i < drawing.colour_table.size(); ++i) {
      const Rgb code = norvane::irgb_colour(static_cast<std::uint8_t>(i));
      if (!(drawing.colour_table[i] == code)) {
        warnings.push_back(colour_table_warning(drawing.name, i, drawing.colour_table[i], code));
        break;
      }
    }
  }
  const std::string macro = norvane::derive_output_names(norvane::bare_file_name(drawing.name)).macro_name;
  if (!norvane::is_c_identifier(macro)) warnings.push_back(macro_name_warning(drawing.name, macro));
  return warnings;
}

}  // namespace norvane_preview
