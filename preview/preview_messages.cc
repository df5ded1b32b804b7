/*
 * Builds failure and warning texts by joining fixed wording with the caller's names and numbers.
 * The functions keep no state and print nothing: a caller passes values it has already worked out,
 * and the text repeats them without checking that they agree. File names go through shown_name
 * first, so that a line break or control character in one cannot split the message.
 */
#include "preview/preview_messages.h"

#include "preview/shown_name.h"

namespace norvane_preview {

namespace {

// std::to_string has no overload for a byte, so each channel is promoted to int and comes out in
// decimal, not as a character: {170, 85, 0} gives "(170,85,0)".
std::string rgb_text(const Rgb& colour) {
  return "(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue) +
         ")";
}

}  // namespace

// `what` goes in as it stands, without shown_name, and has to read on after "expected ", as the
// kExpected constants, row_line_limit and constants_as_line_two do.
std::string expected_text(const std::string& name, std::uint64_t line, const std::string& what) {
  return shown_name(name) + ":" + std::to_string(line) + ": expected " + what;
}

std::string row_line_limit(std::uint64_t limit, std::uint64_t scale) {
  return "a row line of at most " + std::to_string(limit) +
         " characters: a longer one holds more than 2^28 pixels at scale " + std::to_string(scale);
}

std::string constants_as_line_two(std::uint64_t row_bytes, std::uint64_t count) {
  return std::to_string(row_bytes) + " constants as on line 2, not " + std::to_string(count);
}

std::string cannot_open_text(const std::string& name) { return "cannot open " + shown_name(name); }

std::string cannot_read_text(const std::string& name) { return "cannot read " + shown_name(name); }

std::string no_memory_to_read_text(const std::string& name) { return "not enough memory to read " + shown_name(name); }

std::string too_large_text(const std::string& name, std::uint64_t width, std::uint64_t height,
                           std::uint64_t scale) {
  return shown_name(name) + ": picture too large: " + std::to_string(width) + " by " + std::to_string(height) +
         " pixels at scale " + std::to_string(scale) + " is more than 2^28 pixels";
}

std::string no_rows_text(const std::string& name) { return shown_name(name) + ": empty picture: there are no rows"; }

std::string no_pixels_text(const std::string& name) {
  return shown_name(name) + ": empty picture: the rows hold no pixels";
}

std::string outside_table_text(const std::string& name, std::uint8_t index, std::uint64_t entries, bool counted,
                               std::uint64_t table_at, std::uint64_t pixels_at) {
  const std::string start = shown_name(name) + ": a pixel uses colour " + std::to_string(index) +
                            ", but the colour table at byte " + std::to_string(table_at);
  // A counted table ends where the header says, so `pixels_at` plays no part here; otherwise the
  // start of the pixel array is what bounds the table, and the text names it.
  if (counted) return start + " holds " + std::to_string(entries) + " entries, as biClrUsed says";
  return start + " has room for " + std::to_string(entries) + " entries before the pixel array at byte " +
         std::to_string(pixels_at);
}

std::string empty_first_row_text(const std::string& name, std::uint64_t line) {
  return shown_name(name) + ":" + std::to_string(line) +
         ": empty picture: the first row line lists no constants, and every row lists as many";
}

std::string source_past_end_text(const std::string& name) {
  return shown_name(name) + ": the pixel array ends inside its last row";
}

std::string compressed_warning(const std::string& name, std::uint32_t compression) {
  return shown_name(name) + ": compressed (biCompression " + std::to_string(compression) +
         "): the header lists the encoded bytes as stored, not the pixels they stand for";
}

std::string odd_width_warning(const std::string& name, std::uint64_t width) {
  // The subtraction relies on the width being odd, hence at least 1; a width of 0 would wrap to a
  // huge number. For 7 pixels the text says that 6 are listed.
  return shown_name(name) + ": odd width (" + std::to_string(width) + " pixels): the header lists " +
         std::to_string(width - 1) + " pixels a row and leaves out the last column";
}

std::string colour_table_warning(const std::string& name, std::uint64_t index, const Rgb& entry, const Rgb& code) {
  const std::string at = std::to_string(index);
  return shown_name(name) + ": the colour table is not the colour-code palette (entry " + at + " is " +
         rgb_text(entry) + ", code " + at + " is " + rgb_text(code) +
         "): the header keeps the indices, so a colour-code device shows other colours; --palette file draws "
         "the file's own";
}

std::string macro_name_warning(const std::string& name, const std::string& macro) {
  // The macro name is escaped as well, since a name that is not an identifier may hold bytes unfit
  // for a message line.
  return shown_name(name) + ": the macro name \"" + shown_name(macro) +
         "\" is not a C identifier (ASCII letters, digits and underscores, not starting with a digit)";
}

std::string colour_table_unread_text(const std::string& name) {
  return "cannot read the colour table of " + shown_name(name);
}

}  // namespace norvane_preview
