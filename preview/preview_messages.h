#ifndef NORVANE_PREVIEW_PREVIEW_MESSAGES_H_
#define NORVANE_PREVIEW_PREVIEW_MESSAGES_H_

// Every failure and warning text of the preview library, byte for byte:
// norvane-view prints them after "norvane-view: " (a warning after
// "norvane-view: warning: "), and its tests hold them exactly. A name in a
// text is shown as shown_name shows it, on one line.

#include <cstddef>
#include <cstdint>
#include <string>

#include "preview/image.h"

namespace norvane_preview {

/// A header's first line is not the macro's opening line.
constexpr char kExpectedOpening[] = "the opening line \"#define NAME { \\\"";
/// A line after the opening one is neither a row line nor the closing line.
constexpr char kExpectedRowOrClosing[] =
    "a row line of \"0xHH, \" constants ending in a backslash, or the closing line \"}\"";
/// A line lacks its line end.
constexpr char kExpectedLineEnd[] = "a line end";
/// The header ends before its closing line.
constexpr char kExpectedClosing[] = "the closing line \"}\"";
/// The closing line lacks its line end.
constexpr char kExpectedEndAfterClosing[] = "a line end after the closing line";
/// More follows the closing line.
constexpr char kExpectedFileEnd[] = "the end of the file after the closing line";

/// "<name>:<line>: expected <what>": the header `name` is not in the converter's format at `line`.
std::string expected_text(const std::string& name, std::uint64_t line, const std::string& what);

/// What a row line longer than `limit` characters should have been at `scale`.
std::string row_line_limit(std::uint64_t limit, std::uint64_t scale);

/// What a row line of `count` constants should have held, as line 2 held `row_bytes`.
std::string constants_as_line_two(std::uint64_t row_bytes, std::uint64_t count);

/// "cannot open <name>": the input cannot be opened.
std::string cannot_open_text(const std::string& name);

/// "cannot read <name>": reading the input failed.
std::string cannot_read_text(const std::string& name);

/// "not enough memory to read <name>".
std::string no_memory_to_read_text(const std::string& name);

/// The colour table of the bitmap `name` could not be read.
std::string colour_table_unread_text(const std::string& name);

/// A picture, or a buffer for it, cannot be allocated.
constexpr char kNoMemoryForPicture[] = "not enough memory for the picture";

/// The picture of `name`, `width` by `height`, needs more than 2^28 pixels at `scale`.
std::string too_large_text(const std::string& name, std::uint64_t width, std::uint64_t height,
                           std::uint64_t scale);

/// The picture of `name` has no rows.
std::string no_rows_text(const std::string& name);

/// The rows of the picture of `name` hold no pixels.
std::string no_pixels_text(const std::string& name);

/// A pixel of the bitmap `name` uses colour `index`, past the `entries` of
/// its colour table at byte `table_at`: as many as biClrUsed gives when
/// `counted`, or else as fit before the pixel array at byte `pixels_at`.
std::string outside_table_text(const std::string& name, std::uint8_t index, std::uint64_t entries, bool counted,
                               std::uint64_t table_at, std::uint64_t pixels_at);

/// The header `name`'s first row line, `line`, lists no constants, and every row lists as many.
std::string empty_first_row_text(const std::string& name, std::uint64_t line);

/// The source picture of `name` needs bytes past the end of its pixel array.
std::string source_past_end_text(const std::string& name);

/// A side-by-side drawing was asked of a header.
constexpr char kCompareNeedsBitmap[] = "--compare needs a bitmap input";
/// The file's own colours were asked of a header or a 24-bit bitmap.
constexpr char kFilePaletteNeedsFourBit[] = "--palette file needs a 4-bit bitmap input";
/// The nibble order was given for a bitmap.
constexpr char kNibblesNeedHeader[] = "--nibbles is for header input; a bitmap's own bit count decides";

/// The bitmap `name` is stored compressed: the header lists its encoded bytes.
std::string compressed_warning(const std::string& name, std::uint32_t compression);

/// The bitmap `name` is `width` pixels wide, an odd number: the header leaves out the last column.
std::string odd_width_warning(const std::string& name, std::uint64_t width);

/// Entry `index` of the 4-bit bitmap `name`'s colour table is `entry`, not the colour `code` of that code.
std::string colour_table_warning(const std::string& name, std::uint64_t index, const Rgb& entry, const Rgb& code);

/// The macro of `name`, `macro`, is not a C identifier.
std::string macro_name_warning(const std::string& name, const std::string& macro);

/// Rows were unpacked from fewer bytes than they need.
constexpr char kSpanPastBytes[] = "internal error: a span past the bytes held";
constexpr char kFewerRowBytes[] = "internal error: fewer row bytes than rows";
/// Pictures of different heights were put side by side.
constexpr char kUnequalHeights[] = "internal error: pictures of different heights side by side";

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_PREVIEW_MESSAGES_H_
