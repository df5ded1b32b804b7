// Takes any bytes as a picture for the picture library: the first byte
// chooses the colour mode, the bits and whether Exif orientation is
// followed, the next three the background, the rest is the picture file. Checks what must hold of the outcome: a refusal
// is one printable line; a bitmap is one the converter accepts, of the
// picture's size, its pixels at 4 bits or in any mode but keep among the 16
// colour-code colours.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bitmap/bitmap_checks.h"
#include "header_out/irgb_palette.h"
#include "picture/colour_mode.h"
#include "picture/prepare.h"

namespace {

namespace npic = norvane_picture;

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz check failed: %s: %s\n", what, detail.c_str());
  std::abort();
}

void check_bitmap(const std::vector<std::uint8_t>& bmp, const npic::PrepareOptions& options) {
  norvane::BitmapHeader header;
  std::string err;
  if (!norvane::check_bitmap_start(bmp.data(), bmp.size(), &header, &err) ||
      !norvane::check_bitmap_sizes(header, bmp.size(), &err)) {
    fail("the converter refuses the bitmap", err);
  }
  if (header.biBitCount != options.bits) fail("bit count", std::to_string(header.biBitCount));
  if (header.biWidth <= 0 || header.biHeight <= 0) fail("size", "");
  const std::uint64_t width = static_cast<std::uint64_t>(header.biWidth);
  const std::uint64_t height = static_cast<std::uint64_t>(header.biHeight);
  if (width * height > options.max_pixels) fail("over the size cap", std::to_string(width * height));
  if (options.bits == 4) {
    const norvane::Palette palette = norvane::irgb_palette();
    for (int code = 0; code < 16; ++code) {
      const std::uint8_t* entry = bmp.data() + 54 + 4 * code;
      if (entry[2] != palette[code].red || entry[1] != palette[code].green || entry[0] != palette[code].blue) {
        fail("colour table", std::to_string(code));
      }
    }
    return;
  }
  if (options.colours == npic::ColourMode::kKeep) return;
  const std::uint64_t stride = (3 * width + 3) / 4 * 4;
  for (std::uint64_t y = 0; y < height; ++y) {
    for (std::uint64_t x = 0; x < width; ++x) {
      const std::uint8_t* pixel = bmp.data() + header.bfOffBits + y * stride + 3 * x;
      for (int c = 0; c < 3; ++c) {
        const int v = pixel[c];
        if (v != 0 && v != 85 && v != 170 && v != 255) fail("not a colour-code colour", std::to_string(v));
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  npic::PrepareOptions options;
  // Any mode of the table, so that one added there is fuzzed too.
  const std::vector<npic::ColourModeEntry>& modes = npic::colour_modes();
  options.colours = modes[data[0] % modes.size()].mode;
  options.bits = (data[0] & 0x80) != 0 ? 4 : 24;
  options.turn_upright = (data[0] & 0x40) == 0;
  options.background = norvane::Rgb{data[1], data[2], data[3]};
  // Small pictures only: a large one costs time and shows nothing more.
  options.max_pixels = 1u << 16;
  npic::PreparedBitmap prepared;
  norvane::Failure err;
  if (!npic::prepare_bitmap(data + 4, size - 4, options, &prepared, &err)) {
    if (err.text.empty()) fail("refusal without a text", "");
    for (char c : err.text) {
      if (static_cast<unsigned char>(c) < 0x20) fail("refusal not on one printable line", err.text);
    }
    return 0;
  }
  check_bitmap(prepared.bmp, options);
  for (const std::string& warning : prepared.warnings) {
    if (warning.empty()) fail("empty warning", "");
  }
  return 0;
}
