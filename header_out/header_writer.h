#ifndef NORVANE_HEADER_OUT_HEADER_WRITER_H_
#define NORVANE_HEADER_OUT_HEADER_WRITER_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bitmap/bitmap.h"

namespace norvane {

/// Returns the 4-bit colour code (intensity, red, green, blue from bit 3
/// down) of one 24-bit pixel.
std::uint8_t colour_code(std::uint8_t blue, std::uint8_t green, std::uint8_t red);

/// Packs the pixels of one stored 24-bit row in pairs, the left pixel's code
/// in the low nibble; an odd last pixel is left out. Returns width / 2 bytes.
std::vector<std::uint8_t> pack_colour_row(const std::uint8_t* row, std::uint64_t width);

/// Packs `pairs` pixel pairs starting at `row` into `out`, one byte a pair.
void pack_colour_pairs(const std::uint8_t* row, std::size_t pairs, std::uint8_t* out);

/// Receives the header text in large pieces; returns false to stop.
using TextSink = std::function<bool(const char* data, std::size_t size)>;

/// Produces the whole header text for `bitmap` under `macro_name`, lines
/// ended with `line_end`, and hands it to `sink`. The bitmap must have passed
/// the reader's checks. False when the sink refused a piece.
bool write_header_text(const std::string& macro_name, const LoadedBitmap& bitmap,
                       const char* line_end, const TextSink& sink);

/// Writes the header file `file_name` with the platform's line ends. Replaces
/// an existing file only once the new one is complete; on failure returns
/// false with the message to print in `*err`.
bool write_header_file(const std::string& file_name, const std::string& macro_name,
                       const LoadedBitmap& bitmap, std::string* err);

}  // namespace norvane

#endif  // NORVANE_HEADER_OUT_HEADER_WRITER_H_
