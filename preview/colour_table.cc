#include "preview/colour_table.h"

#include <algorithm>

#include "preview/preview_messages.h"

namespace norvane_preview {

std::uint64_t colour_table_entries(const norvane::BitmapHeader& header) {
  const std::uint64_t wanted = header.biClrUsed == 0 ? 16 : std::min<std::uint64_t>(header.biClrUsed, 16);
  const std::uint64_t room =
      header.bfOffBits > norvane::kBitmapHeaderBytes ? (header.bfOffBits - norvane::kBitmapHeaderBytes) / 4 : 0;
  return std::min(wanted, room);
}

std::vector<Rgb> colour_table(const std::uint8_t* bytes, std::uint64_t entries) {
  std::vector<Rgb> table;
  for (std::uint64_t i = 0; i < entries; ++i) table.push_back(Rgb{bytes[4 * i + 2], bytes[4 * i + 1], bytes[4 * i]});
  return table;
}

bool use_colour_table(const std::vector<Rgb>& table, const std::string& name, Picture* picture,
                      std::string* err) {
  for (std::uint8_t value : picture->values) {
    if (value >= table.size()) {
      *err = outside_table_text(name, value, table.size());
      return false;
    }
  }
  std::copy(table.begin(), table.end(), picture->palette.begin());
  picture->irgb = false;
  return true;
}

}  // namespace norvane_preview
