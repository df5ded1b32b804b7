#include "preview/drawing.h"

#include <algorithm>
#include <utility>

#include "bitmap/bitmap_checks.h"
#include "bitmap/row_layout.h"
#include "preview/bitmap_rows.h"
#include "preview/colour_table.h"
#include "preview/compose.h"
#include "preview/header_parser.h"
#include "preview/preview_messages.h"
#include "preview/size_cap.h"
#include "preview/source_image.h"
#include "preview/unpack.h"

namespace norvane_preview {

namespace {

bool fail(std::string* err, const char* text) {
  *err = text;
  return false;
}

bool draw_rows(const ListedRows& rows, const std::string& name, const DrawOptions& options, Drawing* drawing,
               std::string* err) {
  if (!check_picture_size(name, 2 * rows.row_bytes, rows.rows, options.scale, err)) return false;
  drawing->name = name;
  drawing->from_bitmap = false;
  drawing->macro_name = rows.macro_name;
  return unpack_rows(rows, options.high_nibble_first, &drawing->picture, err);
}

}  // namespace

bool check_header_options(const DrawOptions& options, std::string* err) {
  if (options.compare) return fail(err, kCompareNeedsBitmap);
  if (options.file_palette) return fail(err, kFilePaletteNeedsFourBit);
  return true;
}

bool check_bitmap_options(const DrawOptions& options, std::string* err) {
  return !options.nibbles_given || fail(err, kNibblesNeedHeader);
}

bool draw_header(std::istream& in, const std::string& name, const DrawOptions& options, Drawing* drawing,
                 std::string* err) {
  if (!check_header_options(options, err)) return false;
  ListedRows rows;
  return parse_header(in, name, options.scale, &rows, err) && draw_rows(rows, name, options, drawing, err);
}

bool draw_header_text(const std::string& text, const std::string& name, const DrawOptions& options,
                      Drawing* drawing, std::string* err) {
  if (!check_header_options(options, err)) return false;
  ListedRows rows;
  return parse_header_text(text, name, options.scale, &rows, err) && draw_rows(rows, name, options, drawing, err);
}

bool check_bitmap_drawing_size(const norvane::BitmapHeader& header, const std::string& name,
                               const DrawOptions& options, std::string* err) {
  const norvane::RowLayout layout = norvane::row_layout(header);
  const std::uint64_t source_width = options.compare ? layout.width : 0;
  return check_not_too_large(name, 2 * layout.listed_bytes + source_width, layout.rows, options.scale, err);
}

bool draw_checked_bitmap(const BitmapBytes& bitmap, const std::string& name, const DrawOptions& options,
                         Drawing* drawing, std::string* err) {
  const norvane::RowLayout layout = norvane::row_layout(bitmap.header);
  if (options.file_palette && layout.colour) return fail(err, kFilePaletteNeedsFourBit);
  // An empty result is refused whatever the source beside it.
  if (!check_not_empty(name, 2 * layout.listed_bytes, layout.rows, err)) return false;
  drawing->name = name;
  drawing->from_bitmap = true;
  drawing->macro_name.clear();
  drawing->header = bitmap.header;
  drawing->colour_table.clear();
  if (!layout.colour) drawing->colour_table = colour_table(bitmap.colour_table, colour_table_entries(bitmap.header));

  ListedRows rows;
  if (!bitmap_rows(bitmap.pixels, layout, &rows, err)) return false;
  // A 4-bit row holds its left pixel in the high nibble, a packed 24-bit row in the low one.
  if (!unpack_rows(rows, !layout.colour, &drawing->picture, err)) return false;
  if (options.file_palette &&
      !use_colour_table(drawing->colour_table, bitmap.header, name, &drawing->picture, err)) {
    return false;
  }
  drawing->has_source = options.compare;
  return !options.compare || source_image(bitmap.pixels, bitmap.header.biSizeImage, layout, drawing->colour_table,
                                          bitmap.header, name, &drawing->source, err);
}

bool draw_bitmap_bytes(const std::uint8_t* bytes, std::uint64_t size, const std::string& name,
                       const DrawOptions& options, Drawing* drawing, std::string* err) {
  if (!check_bitmap_options(options, err)) return false;
  BitmapBytes bitmap;
  if (!norvane::check_bitmap_start(bytes, std::min<std::uint64_t>(size, norvane::kBitmapHeaderBytes), &bitmap.header,
                                   err) ||
      !norvane::check_bitmap_sizes(bitmap.header, size, err) ||
      !check_bitmap_drawing_size(bitmap.header, name, options, err)) {
    return false;
  }
  bitmap.colour_table = bytes + norvane::kBitmapHeaderBytes;
  bitmap.pixels = bytes + bitmap.header.bfOffBits;
  return draw_checked_bitmap(bitmap, name, options, drawing, err);
}

bool drawing_image(const Drawing& drawing, std::uint64_t scale, Image* image, std::string* err) {
  Image result;
  if (!colour_image(drawing.picture, &result, err)) return false;
  if (drawing.has_source) {
    Image joined;
    if (!side_by_side(drawing.source, result, &joined, err)) return false;
    result = std::move(joined);
  }
  if (scale == 1) {
    *image = std::move(result);
    return true;
  }
  return scale_image(result, scale, image, err);
}

}  // namespace norvane_preview
