// norvane-view seen from outside: the pictures it draws against the headers
// the converter writes, from either input, in either output.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/bmp_builder.h"
#include "tests/view_e2e_fixture.h"

namespace norvane_test {
namespace {

using norvane_preview::Image;
using norvane::Rgb;

// The colour-code palette, worked out from its rule rather than taken from the code under test.
Rgb code_colour(int code) {
  const int bright = (code & 8) ? 85 : 0;
  auto channel = [&](int bit) { return static_cast<std::uint8_t>(((code & bit) ? 170 : 0) + bright); };
  return Rgb{channel(4), channel(2), channel(1)};
}

// The constants of each row line of a header, read here independently.
std::vector<std::vector<int>> header_rows(const std::string& text) {
  std::vector<std::vector<int>> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("#define", 0) == 0 || line.rfind("}", 0) == 0) continue;
    std::vector<int> row;
    for (std::size_t at = line.find("0x"); at != std::string::npos; at = line.find("0x", at + 2)) {
      row.push_back(static_cast<int>(std::strtol(line.substr(at + 2, 2).c_str(), nullptr, 16)));
    }
    rows.push_back(row);
  }
  return rows;
}

// Every pixel of `image` against the header's constants.
void expect_picture_of_header(const Image& image, const std::string& header, bool high_first) {
  const auto rows = header_rows(header);
  ASSERT_FALSE(rows.empty());
  ASSERT_EQ(image.height, rows.size());
  ASSERT_EQ(image.width, 2 * rows[0].size());
  for (std::uint64_t y = 0; y < image.height; ++y) {
    for (std::uint64_t x = 0; x < image.width; ++x) {
      const int byte = rows[y][x / 2];
      const bool left = x % 2 == 0;
      const int code = left == high_first ? byte >> 4 : byte & 0x0F;
      EXPECT_TRUE(norvane_view::pixel_at(image, x, y) == code_colour(code)) << "pixel " << x << "," << y;
    }
  }
}

struct BitmapCase {
  std::string name;
  std::int32_t width, height;
  std::uint16_t bits;
  std::string file = "pic";  ///< The bitmap and its PNG are named after it.
};
const BitmapCase kBitmaps[] = {
    // A UTF-8 name, which Windows passes on only with the program's manifest.
    {"even24", 6, 3, 24, "шип✓"}, {"odd24", 5, 3, 24}, {"four", 6, 2, 4},
    {"odd_four", 7, 3, 4}, {"top_down", 4, -3, 24}, {"one_row", 8, 1, 24},
};
// Bytes that reach every range of the reduction and both nibbles.
Bytes bitmap_for(const BitmapCase& c) {
  return make_bmp(c.width, c.height, c.bits,
                  make_pixels(c.width, c.height, c.bits,
                              [](std::size_t r, std::size_t i) { return static_cast<std::uint8_t>(r * 77 + i * 45 + 13); }),
                  c.bits == 4 ? 16 : 0);
}

TEST_F(ViewEndToEnd, DrawsWhatTheHeaderListsFromTheBitmapAndFromTheHeader) {
  for (const BitmapCase& c : kBitmaps) {
    SCOPED_TRACE(c.name);
    const std::string file = c.file;
    put(file + ".bmp", bitmap_for(c));
    const std::string header = convert(file + ".bmp", "pic.h");
    expect_drawn(run({file + ".bmp", "-o", file + ".png"}));
    const Image drawn = png(file + ".png");
    expect_picture_of_header(drawn, header, c.bits == 4);

    expect_drawn(run({"--nibbles", c.bits == 4 ? "high" : "low", "pic.h", "-o", "from_header.png"}));
    const Image from_header = png("from_header.png");
    EXPECT_EQ(from_header.width, drawn.width);
    EXPECT_EQ(from_header.rgb, drawn.rgb);
  }
}

TEST_F(ViewEndToEnd, ScaleDrawsBlocks) {
  put("pic.bmp", bitmap_for(kBitmaps[1]));
  expect_drawn(run({"pic.bmp", "-o", "one.png"}));
  const Image one = png("one.png");
  // Decimal digits, a leading zero too: "08" is 8.
  for (const char* scale : {"3", "08"}) {
    SCOPED_TRACE(scale);
    const std::uint64_t n = std::stoull(scale);
    expect_drawn(run({"pic.bmp", "--scale", scale, "-o", "scaled.png"}));
    const Image scaled = png("scaled.png");
    ASSERT_EQ(scaled.width, n * one.width);
    ASSERT_EQ(scaled.height, n * one.height);
    for (std::uint64_t y = 0; y < scaled.height; ++y) {
      for (std::uint64_t x = 0; x < scaled.width; ++x) {
        EXPECT_TRUE(norvane_view::pixel_at(scaled, x, y) == norvane_view::pixel_at(one, x / n, y / n))
            << x << "," << y;
      }
    }
  }
}

TEST_F(ViewEndToEnd, DashWritesThePngToStandardOutputButNeverToATerminal) {
  put("pic.bmp", bitmap_for(kBitmaps[0]));
  expect_drawn(run({"pic.bmp", "-s", "2", "-o", "file.png"}));
  const ProcessResult piped = run({"pic.bmp", "-s", "2", "-o", "-"});
  EXPECT_EQ(piped.status, 0) << piped.err;
  // Byte for byte the file's PNG: no line end translated.
  EXPECT_EQ(piped.out, content("file.png"));
  Image decoded;
  EXPECT_TRUE(norvane_view::decode_png_data(reinterpret_cast<const std::uint8_t*>(piped.out.data()),
                                            piped.out.size(), &decoded));
  EXPECT_EQ(decoded.rgb, png("file.png").rgb);

  ChildSetup terminal;
  terminal.output_to_terminal = true;
  const ProcessResult refused = run({"pic.bmp", "-o", "-"}, terminal);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("norvane-view: -o - writes the PNG to standard output, which is a terminal: "
                             "redirect it to a file or a pipe"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(refused.out.find("PNG"), std::string::npos);
  EXPECT_EQ(files(), (std::set<std::string>{"file.png", "pic.bmp"}));
}

TEST_F(ViewEndToEnd, HelpShowsTheOptionsAndVersionTheNumber) {
  const ProcessResult help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: norvane-view INPUT [OPTIONS]"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("-o,--output FILE"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("With -o - the PNG goes to standard output"), std::string::npos) << help.out;
  const ProcessResult version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  // The number first, on a line of its own; the license after it.
  EXPECT_EQ(version.out.rfind(native(std::string(NORVANE_VERSION) + "\n"), 0), 0u) << version.out;
}

TEST_F(ViewEndToEnd, CompareShowsTheSourceLeftAndTheResultRight) {
  // The 24-bit sources in their own colours, an odd last column and a
  // top-down one too; the 4-bit one in its colour table, every entry distinct.
  for (const BitmapCase& c : {kBitmaps[1], kBitmaps[3], kBitmaps[4]}) {
    SCOPED_TRACE(c.name);
    Bytes file = bitmap_for(c);
    auto entry = [](std::size_t i) {
      return Rgb{static_cast<std::uint8_t>(17 * i), static_cast<std::uint8_t>(255 - 9 * i),
                 static_cast<std::uint8_t>(40 + 5 * i)};
    };
    if (c.bits == 4) {
      for (std::size_t i = 0; i < 16; ++i) put_colour(&file, i, entry(i).red, entry(i).green, entry(i).blue);
    }
    put("pic.bmp", file);
    expect_drawn(run({"pic.bmp", "-o", "result.png"}));
    expect_drawn(run({"--compare", "pic.bmp", "-o", "both.png"}));
    const Image result = png("result.png");
    const Image both = png("both.png");
    const std::uint64_t width = static_cast<std::uint64_t>(c.width);
    ASSERT_EQ(both.width, width + result.width);
    ASSERT_EQ(both.height, result.height);
    const std::size_t offset = 54 + (c.bits == 4 ? 64 : 0);
    const std::size_t stride = stride_of(c.width, c.bits);
    for (std::uint64_t y = 0; y < both.height; ++y) {
      const std::uint64_t stored = c.height < 0 ? y : both.height - 1 - y;
      const std::uint8_t* row = file.data() + offset + stored * stride;
      for (std::uint64_t x = 0; x < width; ++x) {
        const Rgb source = c.bits == 24 ? Rgb{row[3 * x + 2], row[3 * x + 1], row[3 * x]}
                                        : entry(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
        EXPECT_TRUE(norvane_view::pixel_at(both, x, y) == source) << x << "," << y;
      }
      for (std::uint64_t x = 0; x < result.width; ++x) {
        EXPECT_TRUE(norvane_view::pixel_at(both, width + x, y) == norvane_view::pixel_at(result, x, y)) << x << "," << y;
      }
    }
  }
}

TEST_F(ViewEndToEnd, DrawsInTheTerminalTwoRowsALine) {
  // A 2-by-3 picture, stored bottom row first: (blue, dark grey), then
  // (black, grey), then the top row (bright red, white).
  put("pic.bmp", make_bmp(2, 3, 24,
                          {170, 0, 0, 85, 85, 85, 0, 0,         // bottom
                           0, 0, 0, 170, 170, 170, 0, 0,        // middle
                           85, 85, 255, 255, 255, 255, 0, 0}));  // top
  const ProcessResult result = run({"pic.bmp"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, native("\x1b[91;40m\xE2\x96\x80\x1b[97;47m\xE2\x96\x80\x1b[0m\n"
                               "\x1b[34;49m\xE2\x96\x80\x1b[90;49m\xE2\x96\x80\x1b[0m\n"));
}
TEST_F(ViewEndToEnd, TerminalDrawingOfAWideRowTakesLittleMoreThanThePicture) {
  if (!runner().empty()) GTEST_SKIP() << "the runner's own memory would be measured";
#ifdef NORVANE_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer keeps freed memory aside and adds its own";
#endif
  // 2^24 by 1 pixels that change colour at every pixel, in a colour table
  // whose escapes are long: as one string the line would take some 450 MiB.
  const std::int32_t width = 1 << 24;
  Bytes file = make_bmp(width, 1, 4, Bytes(stride_of(width, 4), 0x12), 16);
  for (int i = 0; i < 16; ++i) {
    put_colour(&file, static_cast<std::size_t>(i), static_cast<std::uint8_t>(200 + i),
               static_cast<std::uint8_t>(210 + i), static_cast<std::uint8_t>(220 + i));
  }
  put("wide.bmp", file);
  ChildSetup setup;
  setup.output_file = "/dev/null";
  const ProcessResult result = run({"--palette", "file", "wide.bmp"}, setup);
  EXPECT_EQ(result.status, 0) << result.err;
  // The picture holds a byte a pixel.
  EXPECT_LT(result.peak_memory, std::int64_t{width} + (std::int64_t{64} << 20));
}

TEST_F(ViewEndToEnd, FilePaletteDrawsTheColourTable) {
  Bytes file = bitmap_for(kBitmaps[2]);
  for (int i = 0; i < 16; ++i) {  // entry i: blue i, green 2i, red 3i
    put_colour(&file, static_cast<std::size_t>(i), static_cast<std::uint8_t>(3 * i), static_cast<std::uint8_t>(2 * i),
               static_cast<std::uint8_t>(i));
  }
  put("pic.bmp", file);
  expect_drawn(run({"pic.bmp", "--palette", "file", "-o", "own.png"}));
  const std::string header = convert("pic.bmp", "pic.h");
  const auto rows = header_rows(header);
  const Image own = png("own.png");
  ASSERT_EQ(own.width, 2 * rows[0].size());
  for (std::uint64_t y = 0; y < own.height; ++y) {
    for (std::uint64_t x = 0; x < own.width; ++x) {
      const int index = x % 2 == 0 ? rows[y][x / 2] >> 4 : rows[y][x / 2] & 0x0F;
      const Rgb expected{static_cast<std::uint8_t>(3 * index), static_cast<std::uint8_t>(2 * index),
                         static_cast<std::uint8_t>(index)};
      EXPECT_TRUE(norvane_view::pixel_at(own, x, y) == expected) << x << "," << y;
    }
  }
}

TEST_F(ViewEndToEnd, VersionNamesTheLicense) {
  const ProcessResult result = run({"--version"});
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("\nLicense: MIT."), std::string::npos) << result.out;
}

}  // namespace
}  // namespace norvane_test
