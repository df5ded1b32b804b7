#ifndef NORVANE_PREVIEW_DRAWING_H_
#define NORVANE_PREVIEW_DRAWING_H_

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "bitmap/bitmap_header.h"
#include "preview/byte_source.h"
#include "messages/failure.h"
#include "preview/image.h"

namespace norvane_preview {

/// How to draw an input.
struct DrawOptions {
  std::uint64_t scale = 1;         ///< Each pixel as a scale-by-scale block in the image.
  bool compare = false;            ///< The source beside the result (bitmap input only).
  bool high_nibble_first = false;  ///< Header input: the left pixel is in the high nibble.
  bool nibbles_given = false;      ///< The nibble order was chosen, not left at its default.
  bool file_palette = false;       ///< 4-bit bitmap input: draw in the file's own colour table.
};

/// What to draw, and what it was drawn from.
struct Drawing {
  std::string name;               ///< The input's name, as the failure texts give it.
  bool from_bitmap = false;       ///< Drawn from a bitmap, not from a header.
  std::string macro_name;         ///< Header input: the macro its opening line defines.
  norvane::BitmapHeader header;   ///< Bitmap input: its headers, as the converter's checks passed them.
  std::vector<Rgb> colour_table;  ///< 4-bit bitmap input: the file's colour table (colour_table_entries).
  Picture picture;                ///< What the header lists.
  bool has_source = false;        ///< `source` is drawn beside `picture`.
  Image source;                   ///< With `compare`: the bitmap as stored, every pixel.
};

/// False with a text when `options` ask for what a header input cannot give.
bool check_header_options(const DrawOptions& options, norvane::Failure* failure);

/// False with a text when `options` ask for what a bitmap input cannot give.
bool check_bitmap_options(const DrawOptions& options, norvane::Failure* failure);

/// Draws the header `name` read from `in`, in exactly the converter's format;
/// refuses options that do not fit it, an empty picture and one over the size cap.
bool draw_header(std::istream& in, const std::string& name, const DrawOptions& options, Drawing* drawing,
                 norvane::Failure* failure);

/// Draws the header `name` held in `text`, as draw_header does.
bool draw_header_text(const std::string& text, const std::string& name, const DrawOptions& options,
                      Drawing* drawing, norvane::Failure* failure);

/// A first look at the bitmap `name` from its headers alone, before its
/// pixels are read: the converter's checks with its messages, then the size
/// cap, the source beside the picture counted with `options`' compare.
bool check_bitmap_headers(const ByteSource& source, const std::string& name, const DrawOptions& options,
                          norvane::BitmapHeader* header, norvane::Failure* failure);

/// Draws the bitmap `name` read from `source`: refuses options that do not
/// fit a bitmap, then check_bitmap_headers, then loads the pixel array and,
/// for 4 bits, the colour table; refuses an empty picture.
bool draw_bitmap(const ByteSource& source, const std::string& name, const DrawOptions& options, Drawing* drawing,
                 norvane::Failure* failure);

/// The drawing as one image: the source left of the picture when there is
/// one, every pixel a `scale`-by-`scale` block.
bool drawing_image(const Drawing& drawing, std::uint64_t scale, Image* image, norvane::Failure* failure);

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_DRAWING_H_
