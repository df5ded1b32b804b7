/*
 * Gives a bitmap's pixels the colours held in its file. The table read here either becomes the
 * palette of a picture already unpacked to indices, or serves to draw the stored 4-bit pixels
 * straight to RGB; 24-bit pixels carry their own colours and skip it. A table may be shorter than
 * 16 entries, so both ways check an index against its length before using it.
 */
#include "view/source_image.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "header_out/listed_rows.h"
#include "platform/input_file.h"

namespace norvane_view {

namespace {

std::string outside_table(const std::string& name, std::uint8_t index, std::size_t entries) {
  return name + ": a pixel uses colour " + std::to_string(index) + " but the colour table holds " +
         std::to_string(entries);
}

}  // namespace

bool read_colour_table(const std::string& path, const norvane::BitmapHeader& header,
                       std::vector<Rgb>* table, std::string* err) {
  // The cap of 16 also keeps the read inside `bytes`.
  const std::uint64_t wanted = header.biClrUsed == 0 ? 16 : std::min<std::uint64_t>(header.biClrUsed, 16);
  // The comparison keeps the unsigned subtraction from wrapping. A pixel array 20 bytes past the
  // headers leaves room for 5 entries, even if 16 are wanted.
  const std::uint64_t room =
      header.bfOffBits > norvane::kBitmapHeaderBytes ? (header.bfOffBits - norvane::kBitmapHeaderBytes) / 4 : 0;
  const std::uint64_t entries = std::min(wanted, room);
  std::uint8_t bytes[16 * 4];
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  // With no entries the read of nothing succeeds and the table stays empty, so the first 4-bit
  // pixel looked up is refused.
  if (!file || !norvane::seek_from_start(file.get(), norvane::kBitmapHeaderBytes) ||
      std::fread(bytes, 4, static_cast<std::size_t>(entries), file.get()) != entries) {
    *err = "cannot read the colour table of " + path;
    return false;
  }
  table->clear();
  // Each entry is stored blue, green, red, then a reserved byte.
  for (std::uint64_t i = 0; i < entries; ++i) table->push_back(Rgb{bytes[4 * i + 2], bytes[4 * i + 1], bytes[4 * i]});
  return true;
}

bool use_colour_table(const std::vector<Rgb>& table, const std::string& name, Picture* picture,
                      std::string* err) {
  // Checked in full before the palette changes, so a failure leaves the picture as it was.
  for (std::uint8_t value : picture->values) {
    if (value >= table.size()) {
      *err = outside_table(name, value, table.size());
      return false;
    }
  }
  // The table must not exceed the palette's 16 entries; places past a shorter table keep their old
  // colours, which no pixel uses.
  std::copy(table.begin(), table.end(), picture->palette.begin());
  picture->irgb = false;
  return true;
}

bool source_image(const norvane::LoadedBitmap& bitmap, const std::vector<Rgb>& table, const std::string& name,
                  Image* image, std::string* err) {
  const norvane::RowLayout layout = norvane::row_layout(bitmap.header);
  const std::uint64_t width = bitmap.header.biWidth < 0 ? 0 : static_cast<std::uint64_t>(bitmap.header.biWidth);
  const bool colour = bitmap.header.biBitCount == 24;
  // Pixel bytes without padding: width 5 takes 15 bytes at 24 bits, 3 at 4 bits. The last row
  // needs only these to be present.
  const std::uint64_t row_bytes = colour ? 3 * width : (width + 1) / 2;
  // The converter's checks cover the bytes its rows list, which leave out an
  // odd last pixel; the source needs every pixel, so the bounds are checked here.
  if (layout.rows > 0 && (layout.rows - 1) * layout.stride + row_bytes > bitmap.pixels.size()) {
    *err = name + ": the pixel array ends inside its last row";
    return false;
  }
  image->width = width;
  image->height = layout.rows;
  if (!resize_bytes(&image->rgb, 3 * width * layout.rows, err)) return false;
  std::uint8_t* out = image->rgb.data();
  for (std::uint64_t line = 0; line < layout.rows; ++line) {
    const std::uint8_t* row = norvane::stored_row_for_line(bitmap, layout, line);
    for (std::uint64_t x = 0; x < width; ++x, out += 3) {
      if (colour) {
        // Stored blue first, so the order is reversed.
        out[0] = row[3 * x + 2];
        out[1] = row[3 * x + 1];
        out[2] = row[3 * x];
        continue;
      }
      // The left pixel is the high nibble: 0x5A gives 5, then 10.
      const std::uint8_t index = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
      if (index >= table.size()) {
        *err = outside_table(name, index, table.size());
        return false;
      }
      out[0] = table[index].red;
      out[1] = table[index].green;
      out[2] = table[index].blue;
    }
  }
  return true;
}

}  // namespace norvane_view
