// The palette kit: each file holds the 16 colours in code order, and the
// dithering command in docs/preparing-art.md makes art the converter takes
// without loss.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "header_out/irgb_palette.h"
#include "reader/bitmap_reader.h"
#include "header_out/listed_rows.h"
#include "tests/bmp_builder.h"
#include "tests/png_decoder.h"
#include "tests/process.h"
#include "tests/temp_dir.h"

namespace norvane_view {
namespace {

using norvane_preview::Image;
using norvane::irgb_colour;
using norvane::irgb_palette;
using norvane::Palette;
using norvane::Rgb;

namespace fs = std::filesystem;
// Ends in a slash, so file names are appended directly.
const std::string kPalettes = std::string(NORVANE_SOURCE_DIR) + "/view/palettes/";

std::vector<Rgb> colour_lines(std::istream& in) {
  std::vector<Rgb> colours;
  // Read as int, because extracting into a uint8_t would take a single character instead of a
  // number.
  int r, g, b;
  // Stops at the end of the text or at the first line that does not begin with three numbers; the
  // size check in expect_code_order then catches a list cut short.
  while (in >> r >> g >> b) {
    colours.push_back(Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
    std::string rest;
    std::getline(in, rest);  // a GIMP entry's name
  }
  return colours;
}

void expect_code_order(const std::vector<Rgb>& colours, const std::string& file) {
  // Guards the indexing below; a failed ASSERT leaves only this helper, not the test that called
  // it.
  ASSERT_EQ(colours.size(), 16u) << file;
  for (std::uint8_t code = 0; code < 16; ++code) EXPECT_TRUE(colours[code] == irgb_colour(code)) << file << " " << int(code);
}

// The header lines are skipped by their first character alone. The first colour line, or the end
// of the file, ends the skipping and leaves the stream where colour_lines must start.
TEST(PaletteKit, GimpPalette) {
  std::istringstream in(norvane_test::read_file(kPalettes + "irgb16.gpl"));
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "GIMP Palette");
  // Name, columns and comments come before the colours.
  while (in.peek() == 'N' || in.peek() == 'C' || in.peek() == '#') std::getline(in, line);
  expect_code_order(colour_lines(in), "irgb16.gpl");
}

TEST(PaletteKit, JascPalette) {
  std::istringstream in(norvane_test::read_file(kPalettes + "irgb16.pal"));
  // Read as words, so either kind of line end is skipped, including the one left before the first
  // colour.
  std::string magic, version, count;
  in >> magic >> version >> count;
  EXPECT_EQ(magic, "JASC-PAL");
  EXPECT_EQ(version, "0100");
  EXPECT_EQ(count, "16");
  expect_code_order(colour_lines(in), "irgb16.pal");
}

TEST(PaletteKit, AdobeColourTable) {
  const std::string act = norvane_test::read_file(kPalettes + "irgb16.act");
  // 256 entries x 3 bytes = 768, plus 4 bytes at the end, makes 772; the fixed size also keeps the
  // indexing below in range.
  ASSERT_EQ(act.size(), 772u);  // 256 entries, then the count and "no transparent colour"
  std::vector<Rgb> colours;
  for (int i = 0; i < 16; ++i) {
    colours.push_back(Rgb{static_cast<std::uint8_t>(act[3 * i]), static_cast<std::uint8_t>(act[3 * i + 1]),
                          static_cast<std::uint8_t>(act[3 * i + 2])});
  }
  expect_code_order(colours, "irgb16.act");
  // The count is big-endian, 0x0010 = 16. The length of 4 is given because the leading zero byte
  // would otherwise end the literal.
  EXPECT_EQ(act.substr(768), std::string("\x00\x10\xFF\xFF", 4));
}

TEST(PaletteKit, RemapPicture) {
  Image image;
  ASSERT_TRUE(decode_png(kPalettes + "irgb16.png", &image));
  // With a single row, the column is the colour code.
  ASSERT_EQ(image.height, 1u);
  std::vector<Rgb> colours;
  for (std::uint64_t x = 0; x < image.width; ++x) colours.push_back(pixel_at(image, x, 0));
  expect_code_order(colours, "irgb16.png");
}

// The command line that dithers with ImageMagick, as docs/preparing-art.md gives it.
std::string documented_dither_command() {
  std::istringstream page(norvane_test::read_file(std::string(NORVANE_SOURCE_DIR) + "/docs/preparing-art.md"));
  std::string line;
  while (std::getline(page, line)) {
    // The command must start its line, without indentation, and the first match is taken; the
    // caller reports an empty result.
    if (line.rfind("convert ", 0) == 0 && line.find("-remap") != std::string::npos) return line;
  }
  return "";
}

TEST(PaletteKit, DocumentedDitheringGivesArtTheConverterTakesWithoutLoss) {
  // CMake's find_program leaves a value ending in NOTFOUND when it finds nothing.
  if (std::string(NORVANE_IMAGEMAGICK).empty() || std::string(NORVANE_IMAGEMAGICK).find("NOTFOUND") != std::string::npos) {
    GTEST_SKIP() << "ImageMagick was not found when configuring";
  }
  std::string command = documented_dither_command();
  ASSERT_FALSE(command.empty()) << "no \"convert ... -remap\" line in docs/preparing-art.md";
  // Drops the 7 letters of "convert" and keeps the space after it. The quotes let the program's
  // path contain spaces.
  command = "\"$IMAGEMAGICK\"" + command.substr(7);
  norvane_test::TempDir dir;
  fs::copy_file(std::string(NORVANE_SOURCE_DIR) + "/examples/sunset.png", dir.path() / "art.png");
  // The variables are set as a separate statement, so the same shell expands them when it reaches
  // the command.
  const std::string script = "IMAGEMAGICK='" + std::string(NORVANE_IMAGEMAGICK) + "' PALETTES='" + kPalettes +
                             "'; " + command;
  const norvane_test::ProcessResult dithered = norvane_test::run_process(dir.path().string(), {"sh", "-c", script});
  ASSERT_EQ(dithered.status, 0) << script << "\n" << dithered.err;

  // Relies on the documented command having written art.bmp in the temporary directory.
  const norvane_test::ProcessResult converted = norvane_test::run_process(dir.path().string(), {NORVANE_CONVERTER, "art.bmp"});
  EXPECT_EQ(converted.out, "Done.");
  EXPECT_EQ(converted.status, 0);

  norvane::LoadedBitmap bitmap;
  std::string err;
  ASSERT_TRUE(norvane::read_bitmap(dir.file("art.bmp"), &bitmap, &err)) << err;
  // The loop below steps 3 bytes a pixel, which holds only for 24 bits.
  ASSERT_EQ(bitmap.header.biBitCount, 24);
  const norvane::RowLayout layout = norvane::row_layout(bitmap.header);
  const Palette palette = irgb_palette();
  for (std::uint64_t line = 0; line < layout.rows; ++line) {
    const std::uint8_t* row = norvane::stored_row_for_line(bitmap.pixels.data.get(), layout, line);
    for (std::int32_t x = 0; x < bitmap.header.biWidth; ++x) {
      // A 24-bit BMP stores blue, green, red, so red is the third byte.
      const Rgb pixel{row[3 * x + 2], row[3 * x + 1], row[3 * x]};
      // The match must be exact: a colour even one step away from all 16 fails.
      bool in_palette = false;
      for (const Rgb& colour : palette) in_palette = in_palette || colour == pixel;
      EXPECT_TRUE(in_palette) << "pixel " << x << "," << line << ": " << int(pixel.red) << "," << int(pixel.green)
                              << "," << int(pixel.blue);
    }
  }
}

}  // namespace
}  // namespace norvane_view
