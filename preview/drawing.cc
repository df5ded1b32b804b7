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

bool refuse(norvane::Failure* failure, std::string text) {
  *failure = norvane::Failure{norvane::FailureKind::kRefused, std::move(text)};
  return false;
}

/// False with a text when the drawing of a bitmap with the checked `header`
/// would be over the size cap, the source beside it counted.
bool check_bitmap_drawing_size(const norvane::BitmapHeader& header, const std::string& name,
                               const DrawOptions& options, norvane::Failure* failure) {
  const norvane::RowLayout layout = norvane::row_layout(header);
  const std::uint64_t source_width = options.compare ? layout.width : 0;
  return check_not_too_large(name, 2 * layout.listed_bytes + source_width, layout.rows, options.scale, failure);
}

/// A bitmap whose headers passed the converter's checks, its parts in memory.
struct BitmapBytes {
  norvane::BitmapHeader header;
  const std::uint8_t* colour_table = nullptr;  ///< 4-bit: the colour_table_entries(header) entries.
  const std::uint8_t* pixels = nullptr;        ///< The pixel array, header.biSizeImage bytes.
};

/// Draws the bitmap `name` from its checked parts once
/// check_bitmap_drawing_size has passed it; refuses an empty picture.
bool draw_checked_bitmap(const BitmapBytes& bitmap, const std::string& name, const DrawOptions& options,
                         Drawing* drawing, norvane::Failure* failure) {
  const norvane::RowLayout layout = norvane::row_layout(bitmap.header);
  if (options.file_palette && layout.colour) return refuse(failure, kFilePaletteNeedsFourBit);
  // An empty result is refused whatever the source beside it.
  if (!check_not_empty(name, 2 * layout.listed_bytes, layout.rows, failure)) return false;
  drawing->name = name;
  drawing->from_bitmap = true;
  drawing->macro_name.clear();
  drawing->header = bitmap.header;
  drawing->colour_table.clear();
  if (!layout.colour) drawing->colour_table = colour_table(bitmap.colour_table, colour_table_entries(bitmap.header));

  HeaderRows rows;
  if (!bitmap_rows(bitmap.pixels, layout, &rows, failure)) return false;
  // A 4-bit row holds its left pixel in the high nibble, a packed 24-bit row in the low one.
  if (!unpack_rows(rows, !layout.colour, &drawing->picture, failure)) return false;
  if (options.file_palette &&
      !use_colour_table(drawing->colour_table, bitmap.header, name, &drawing->picture, failure)) {
    return false;
  }
  drawing->has_source = options.compare;
  return !options.compare || source_image(bitmap.pixels, bitmap.header.biSizeImage, layout, drawing->colour_table,
                                          bitmap.header, name, &drawing->source, failure);
}

bool draw_rows(const HeaderRows& rows, const std::string& name, const DrawOptions& options, Drawing* drawing,
               norvane::Failure* failure) {
  if (!check_picture_size(name, 2 * rows.row_bytes, rows.rows, options.scale, failure)) return false;
  drawing->name = name;
  drawing->from_bitmap = false;
  drawing->macro_name = rows.macro_name;
  return unpack_rows(rows, options.high_nibble_first, &drawing->picture, failure);
}

}  // namespace

bool check_header_options(const DrawOptions& options, norvane::Failure* failure) {
  if (options.compare) return refuse(failure, kCompareNeedsBitmap);
  if (options.file_palette) return refuse(failure, kFilePaletteNeedsFourBit);
  return true;
}

bool check_bitmap_options(const DrawOptions& options, norvane::Failure* failure) {
  return !options.nibbles_given || refuse(failure, kNibblesNeedHeader);
}

bool draw_header(std::istream& in, const std::string& name, const DrawOptions& options, Drawing* drawing,
                 norvane::Failure* failure) {
  if (!check_header_options(options, failure)) return false;
  HeaderRows rows;
  return parse_header(in, name, options.scale, &rows, failure) && draw_rows(rows, name, options, drawing, failure);
}

bool draw_header_text(const std::string& text, const std::string& name, const DrawOptions& options,
                      Drawing* drawing, norvane::Failure* failure) {
  if (!check_header_options(options, failure)) return false;
  HeaderRows rows;
  return parse_header_text(text, name, options.scale, &rows, failure) &&
         draw_rows(rows, name, options, drawing, failure);
}

bool check_bitmap_headers(const ByteSource& source, const std::string& name, const DrawOptions& options,
                          norvane::BitmapHeader* header, norvane::Failure* failure) {
  // The converter's order: the start as far as the file has one, then the
  // file's length, then the sizes.
  std::uint8_t head[norvane::kBitmapHeaderBytes];
  std::uint64_t got = 0;
  if (!source.read(0, sizeof head, head, &got, failure)) return false;
  std::string err;
  if (!norvane::check_bitmap_start(head, got, header, &err)) return refuse(failure, std::move(err));
  std::uint64_t size = 0;
  if (!source.measure(&size, failure)) return false;
  if (!norvane::check_bitmap_sizes(*header, size, &err)) return refuse(failure, std::move(err));
  return check_bitmap_drawing_size(*header, name, options, failure);
}

bool draw_bitmap(const ByteSource& source, const std::string& name, const DrawOptions& options, Drawing* drawing,
                 norvane::Failure* failure) {
  if (!check_bitmap_options(options, failure)) return false;
  BitmapBytes bitmap;
  if (!check_bitmap_headers(source, name, options, &bitmap.header, failure) ||
      !source.load(bitmap.header.bfOffBits, bitmap.header.biSizeImage, &bitmap.pixels, failure)) {
    return false;
  }
  // The colour table lies before the pixel array, inside the file.
  std::uint8_t table[16 * 4];
  if (bitmap.header.biBitCount == 4) {
    const std::uint64_t count = 4 * colour_table_entries(bitmap.header);
    std::uint64_t got = 0;
    if (!source.read(norvane::kBitmapHeaderBytes, count, table, &got, failure) || got != count) {
      *failure = norvane::Failure{norvane::FailureKind::kCannotRead, colour_table_unread_text(name)};
      return false;
    }
  }
  bitmap.colour_table = table;
  return draw_checked_bitmap(bitmap, name, options, drawing, failure);
}

bool drawing_image(const Drawing& drawing, std::uint64_t scale, Image* image, norvane::Failure* failure) {
  Image result;
  if (!colour_image(drawing.picture, &result, failure)) return false;
  if (drawing.has_source) {
    Image joined;
    if (!side_by_side(drawing.source, result, &joined, failure)) return false;
    result = std::move(joined);
  }
  if (scale == 1) {
    *image = std::move(result);
    return true;
  }
  return scale_image(result, scale, image, failure);
}

}  // namespace norvane_preview
