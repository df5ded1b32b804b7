/*
 * Turns the view options into a drawing, and a drawing into the finished image. make_drawing
 * chooses the header or the bitmap path by the input's name; both end up with listed rows, which
 * they unpack into the picture, and the bitmap path may also recolour it and add a source image.
 * drawing_image then colours, joins and scales. A failure returns false with its message in *err;
 * the size checks answer through the same string, where empty means go on.
 */
#include "view/drawing.h"

#include <vector>

#include "bitmap/bitmap_reader.h"
#include "view/bitmap_rows.h"
#include "view/header_parser.h"
#include "view/source_image.h"

namespace norvane_view {

namespace {

bool header_drawing(const ViewOptions& options, Drawing* drawing, std::string* err) {
  if (options.compare) {
    *err = "--compare needs a bitmap input";
    return false;
  }
  if (options.file_palette) {
    *err = "--palette file needs a 4-bit bitmap input";
    return false;
  }
  ListedRows rows;
  if (!read_header(options.input, options.scale, &rows, err)) return false;
  *err = size_problem(options.input, 2 * rows.row_bytes, rows.rows, options.scale);
  if (!err->empty()) return false;
  return unpack_rows(rows.bytes, rows.row_bytes, rows.rows, options.high_nibble_first, &drawing->picture, err);
}

// The drawing's size from the bitmap's headers: empty when the result is,
// whatever the source beside it for --compare; too large with that source.
std::string bitmap_size_problem(const ViewOptions& options, const norvane::BitmapHeader& header,
                                bool judge_empty) {
  const norvane::RowLayout layout = norvane::row_layout(header);
  // Each listed byte holds two pixels: a 7-pixel 4-bit row listed as 3 bytes is drawn 6 wide.
  const std::uint64_t result_width = 2 * layout.bytes_written;
  if (judge_empty && (layout.rows == 0 || result_width == 0)) {
    return size_problem(options.input, result_width, layout.rows, 1);
  }
  const std::uint64_t source_width = options.compare ? static_cast<std::uint64_t>(header.biWidth) : 0;
  return too_large_problem(options.input, result_width + source_width, layout.rows, options.scale);
}

bool bitmap_drawing(const ViewOptions& options, Drawing* drawing, std::string* err) {
  if (options.nibbles_given) {
    *err = "--nibbles is for header input; a bitmap's own bit count decides";
    return false;
  }
  // The converter's checks first, so that a file it refuses gets its
  // message; then an absurd size is refused before the pixels are loaded.
  norvane::BitmapHeader checked;
  if (!norvane::inspect_bitmap(options.input, &checked, err)) return false;
  *err = bitmap_size_problem(options, checked, false);
  if (!err->empty()) return false;
  // This second read brings the pixels and a header of its own, so the size is judged again from
  // that header below.
  norvane::LoadedBitmap bitmap;
  if (!norvane::read_bitmap(options.input, &bitmap, err)) return false;
  const bool four_bit = bitmap.header.biBitCount == 4;
  // Comes before the emptiness check, which the first size check skipped: an empty 24-bit bitmap
  // gets this message.
  if (options.file_palette && !four_bit) {
    *err = "--palette file needs a 4-bit bitmap input";
    return false;
  }
  *err = bitmap_size_problem(options, bitmap.header, true);
  if (!err->empty()) return false;

  ListedRows rows;
  if (!bitmap_rows(bitmap, &rows, err)) return false;
  // A 4-bit row holds its left pixel in the high nibble, a packed 24-bit row in the low one.
  if (!unpack_rows(rows.bytes, rows.row_bytes, rows.rows, four_bit, &drawing->picture, err)) return false;
  std::vector<Rgb> table;
  // The table stays empty for a 24-bit bitmap, and for a 4-bit one whose own colours are not asked
  // for.
  if (four_bit && (options.file_palette || options.compare) &&
      !read_colour_table(options.input, bitmap.header, &table, err)) {
    return false;
  }
  if (options.file_palette && !use_colour_table(table, options.input, &drawing->picture, err)) return false;
  drawing->has_source = options.compare;
  // has_source is already set if source_image fails, so the drawing may be used only after a true
  // return.
  return !options.compare || source_image(bitmap, table, options.input, &drawing->source, err);
}

}  // namespace

bool make_drawing(const ViewOptions& options, Drawing* drawing, std::string* err) {
  if (options.compare && options.output.empty()) {
    *err = "--compare draws into a PNG: give -o FILE";
    return false;
  }
  return is_header_name(options.input) ? header_drawing(options, drawing, err)
                                       : bitmap_drawing(options, drawing, err);
}

bool drawing_image(const Drawing& drawing, std::uint64_t scale, Image* image, std::string* err) {
  Image result;
  if (!colour_image(drawing.picture, &result, err)) return false;
  // Joined before scaling, so that one scale enlarges both halves, as bitmap_size_problem assumed
  // when it added their widths.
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

}  // namespace norvane_view
