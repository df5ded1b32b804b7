#include "preview/preview_messages.h"

namespace norvane_preview {

namespace {

std::string rgb_text(const Rgb& colour) {
  return "(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue) +
         ")";
}

}  // namespace

std::string expected_text(const std::string& name, std::uint64_t line, const std::string& what) {
  return name + ":" + std::to_string(line) + ": expected " + what;
}

std::string row_line_limit(std::uint64_t limit, std::uint64_t scale) {
  return "a row line of at most " + std::to_string(limit) +
         " characters: a longer one holds more than 2^28 pixels at scale " + std::to_string(scale);
}

std::string constants_as_line_two(std::uint64_t row_bytes, std::uint64_t count) {
  return std::to_string(row_bytes) + " constants as on line 2, not " + std::to_string(count);
}

std::string cannot_open_text(const std::string& name) { return "cannot open " + name; }

std::string cannot_read_text(const std::string& name) { return "cannot read " + name; }

std::string no_memory_to_read_text(const std::string& name) { return "not enough memory to read " + name; }

std::string too_large_text(const std::string& name, std::uint64_t width, std::uint64_t height,
                           std::uint64_t scale) {
  return name + ": picture too large: " + std::to_string(width) + " by " + std::to_string(height) +
         " pixels at scale " + std::to_string(scale) + " is more than 2^28 pixels";
}

std::string no_rows_text(const std::string& name) { return name + ": empty picture: there are no rows"; }

std::string no_pixels_text(const std::string& name) { return name + ": empty picture: the rows hold no pixels"; }

std::string outside_table_text(const std::string& name, std::uint8_t index, std::size_t entries) {
  return name + ": a pixel uses colour " + std::to_string(index) + " but the colour table holds " +
         std::to_string(entries);
}

std::string source_past_end_text(const std::string& name) {
  return name + ": the pixel array ends inside its last row";
}

std::string compressed_warning(const std::string& name, std::uint32_t compression) {
  return name + ": compressed (biCompression " + std::to_string(compression) +
         "): the header lists the encoded bytes as stored, not the pixels they stand for";
}

std::string odd_width_warning(const std::string& name, std::uint64_t width) {
  return name + ": odd width (" + std::to_string(width) + " pixels): the header lists " + std::to_string(width - 1) +
         " pixels a row and leaves out the last column";
}

std::string colour_table_warning(const std::string& name, std::uint64_t index, const Rgb& entry, const Rgb& code) {
  const std::string at = std::to_string(index);
  return name + ": the colour table is not the colour-code palette (entry " + at + " is " + rgb_text(entry) +
         ", code " + at + " is " + rgb_text(code) +
         "): the header keeps the indices, so a colour-code device shows other colours; --palette file draws "
         "the file's own";
}

std::string macro_name_warning(const std::string& name, const std::string& macro) {
  return name + ": the macro name \"" + macro +
         "\" is not a C identifier (ASCII letters, digits and underscores, not starting with a digit)";
}

}  // namespace norvane_preview
