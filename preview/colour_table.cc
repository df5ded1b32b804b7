/*
 * Reads the colour table of a 4-bit bitmap and applies it to a picture of indices. The number of
 * entries is the smaller of what the header asks for and what fits before the pixel array; the
 * refusal text compares the two again to tell which one set the limit.
 */
#include "preview/colour_table.h"

#include <algorithm>

#include "preview/preview_messages.h"

namespace norvane_preview {

namespace {

std::uint64_t wanted_entries(const norvane::BitmapHeader& header) {
  return header.biClrUsed == 0 ? 16 : std::min<std::uint64_t>(header.biClrUsed, 16);
}

std::uint64_t room_for_entries(const norvane::BitmapHeader& header) {
  // The test keeps the unsigned subtraction from wrapping. A gap of 42 bytes gives 10 entries, the
  // last 2 bytes ignored.
  return header.bfOffBits > norvane::kBitmapHeaderBytes ? (header.bfOffBits - norvane::kBitmapHeaderBytes) / 4 : 0;
}

}  // namespace

std::uint64_t colour_table_entries(const norvane::BitmapHeader& header) {
  return std::min(wanted_entries(header), room_for_entries(header));
}

std::string outside_table_refusal(const norvane::BitmapHeader& header, const std::string& name, std::uint8_t index) {
  const bool counted = wanted_entries(header) <= room_for_entries(header);
  return outside_table_text(name, index, colour_table_entries(header), counted, norvane::kBitmapHeaderBytes,
                            header.bfOffBits);
}

std::vector<Rgb> colour_table(const std::uint8_t* bytes, std::uint64_t entries) {
  std::vector<Rgb> table;
  for (std::uint64_t i = 0; i < entries; ++i) table.push_back(Rgb{bytes[4 * i + 2], bytes[4 * i + 1], bytes[4 * i]});
  return table;
}

bool use_colour_table(const std::vector<Rgb>& table, const norvane::BitmapHeader& header, const std::string& name,
                      Picture* picture, norvane::Failure* failure) {
  // All values are checked before the palette is written, so a refused picture stays as it was.
  for (std::uint8_t value : picture->values) {
    if (value >= table.size()) {
      *failure = norvane::Failure{norvane::FailureKind::kRefused, outside_table_refusal(header, name, value)};
      return false;
    }
  }
  std::copy(table.begin(), table.end(), picture->palette.begin());
  picture->irgb = false;
  return true;
}

}  // namespace norvane_preview
