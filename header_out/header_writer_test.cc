/*
 * Tests the header text, the file it ends up in and the colour codes behind 24-bit rows. The text
 * tests build a bitmap in memory with bitmap_of and collect the output through text_of, so they
 * touch no file and can compare whole texts. The file tests use a temporary folder and check the
 * content, the messages and what is left in the folder. Pixel bytes are given in stored order,
 * with any row padding included by the test itself.
 */
#include "header_out/header_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/bmp_builder.h"
#include "tests/temp_dir.h"

namespace norvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Fills in only the header fields that these tests depend on. A negative height stands for rows
// stored top down. The check is an EXPECT because a fatal ASSERT cannot be used in a function that
// returns a value.
LoadedBitmap bitmap_of(std::int32_t width, std::int32_t height, std::uint16_t bits, const Bytes& pixels) {
  LoadedBitmap bitmap;
  bitmap.header.biWidth = width;
  bitmap.header.biHeight = height;
  bitmap.header.biBitCount = bits;
  bitmap.header.biSizeImage = static_cast<std::uint32_t>(pixels.size());
  EXPECT_TRUE(allocate_pixel_array(pixels.size(), &bitmap.pixels));
  std::copy(pixels.begin(), pixels.end(), bitmap.pixels.data.get());
  return bitmap;
}

// The sink accepts every piece, so a false result here comes from the writer itself. The check
// does not stop the test: the text gathered so far is still returned and compared.
std::string text_of(const std::string& macro, const LoadedBitmap& bitmap, const char* line_end = "\n") {
  std::string text;
  EXPECT_TRUE(write_header_text(macro, bitmap, line_end, [&text](const char* data, std::size_t size) {
    text.append(data, size);
    return true;
  }));
  return text;
}

struct CodeCase {
  std::uint8_t blue, green, red, code;
};

TEST(ColourCodeTest, ReferenceValues) {
  const CodeCase cases[] = {
      {0, 0, 0, 0},       {170, 0, 0, 1},     {0, 170, 0, 2},    {0, 0, 170, 4},
      {170, 170, 170, 7}, {85, 85, 85, 8},    {255, 0, 0, 9},    {0, 0, 255, 12},
      {85, 255, 255, 14}, {255, 255, 255, 15}, {63, 63, 63, 0},  {64, 0, 0, 8},
      {128, 0, 0, 1},     {191, 0, 0, 1},     {192, 0, 0, 9},    {0, 64, 0, 8},
      {0, 0, 127, 8},     {0, 128, 0, 2},     {0, 0, 192, 12},   {64, 100, 127, 8},
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(colour_code(c.blue, c.green, c.red), c.code)
        << "pixel (" << int(c.blue) << ", " << int(c.green) << ", " << int(c.red) << ")";
  }
}

TEST(ColourCodeTest, EachChannelByRange) {
  // Every byte value of every channel, against the range rule stated plainly.
  for (int v = 0; v < 256; ++v) {
    // Bit 6 is set in exactly these two ranges, and bit 7 from 128 up: 200 gives 8 and 1, so blue
    // alone has code 9.
    const int intensity = (v >= 64 && v <= 127) || v >= 192 ? 8 : 0;
    const int own = v >= 128 ? 1 : 0;
    const auto b = static_cast<std::uint8_t>(v);
    EXPECT_EQ(colour_code(b, 0, 0), intensity | own) << v;
    EXPECT_EQ(colour_code(0, b, 0), intensity | own << 1) << v;
    EXPECT_EQ(colour_code(0, 0, b), intensity | own << 2) << v;
  }
}

TEST(PackColourRowTest, LeftPixelInLowNibbleAndOddPixelLeftOut) {
  const Bytes row = {0, 0, 255, 255, 255, 255, 0, 0, 0, 170, 170, 170, 255, 0, 0};
  EXPECT_EQ(pack_colour_row(row.data(), 4), (Bytes{0xFC, 0x70}));
  EXPECT_EQ(pack_colour_row(row.data(), 5), (Bytes{0xFC, 0x70}));
  EXPECT_EQ(pack_colour_row(row.data(), 1), Bytes{});
}

TEST(PackColourRowTest, EveryPairMatchesTheCodesOfItsPixels) {
  // Pseudo-random pixels, so that every channel range meets every position.
  Bytes row(3 * 101);
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : row) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(state >> 16);
  }
  const Bytes packed = pack_colour_row(row.data(), 101);
  ASSERT_EQ(packed.size(), 50u);
  for (std::size_t i = 0; i < packed.size(); ++i) {
    const std::uint8_t* p = &row[6 * i];
    EXPECT_EQ(packed[i], colour_code(p[0], p[1], p[2]) | colour_code(p[3], p[4], p[5]) << 4) << "pair " << i;
  }
}

TEST(HeaderTextTest, FourBitRowsTopRowFirst) {
  // Eight pixels at 4 bits fill 4 bytes, so the rows need no padding. The height is positive, so
  // the first four bytes are the bottom row and are printed last.
  const LoadedBitmap bitmap = bitmap_of(8, 2, 4, {0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0xDD});
  EXPECT_EQ(text_of("PIC", bitmap),
            "#define PIC { \\\n"
            "0xAA, 0xBB, 0xCC, 0xDD, \\\n"
            "0x11, 0x22, 0x33, 0x44, \\\n"
            "}\n");
  EXPECT_EQ(text_of("PIC", bitmap, "\r\n"),
            "#define PIC { \\\r\n"
            "0xAA, 0xBB, 0xCC, 0xDD, \\\r\n"
            "0x11, 0x22, 0x33, 0x44, \\\r\n"
            "}\r\n");
}

TEST(HeaderTextTest, TopDownRowsAreWrittenInStoredOrder) {
  // The same picture as in the test above with its rows stored the other way round; the text must
  // come out the same.
  const LoadedBitmap bitmap = bitmap_of(8, -2, 4, {0xAA, 0xBB, 0xCC, 0xDD, 0x11, 0x22, 0x33, 0x44});
  EXPECT_EQ(text_of("PIC", bitmap),
            "#define PIC { \\\n0xAA, 0xBB, 0xCC, 0xDD, \\\n0x11, 0x22, 0x33, 0x44, \\\n}\n");
}

TEST(HeaderTextTest, ShapesOfRows) {
  // Six pixels at 4 bits: rows 4 bytes apart, 3 bytes written from each.
  EXPECT_EQ(text_of("A", bitmap_of(6, 2, 4, {1, 2, 3, 4, 5, 6, 7, 8})),
            "#define A { \\\n0x05, 0x06, 0x07, \\\n0x01, 0x02, 0x03, \\\n}\n");
  // No rows leaves just the opening line and the brace.
  EXPECT_EQ(text_of("B", bitmap_of(4, 0, 4, {})), "#define B { \\\n}\n");
  // One pixel makes no full pair, so each row is an empty continued line and 0xAB and 0xCD never
  // show.
  EXPECT_EQ(text_of("C", bitmap_of(1, 2, 4, {0xAB, 0, 0, 0, 0xCD, 0, 0, 0})),
            "#define C { \\\n\\\n\\\n}\n");
  // The row has no pair to pack, so its line is written although the bitmap holds no pixel bytes.
  EXPECT_EQ(text_of("D", bitmap_of(1, 1, 24, {})), "#define D { \\\n\\\n}\n");
  // The name goes in unchecked: an empty one leaves two spaces before the brace.
  EXPECT_EQ(text_of("", bitmap_of(2, 0, 4, {})), "#define  { \\\n}\n");
}

TEST(HeaderTextTest, TwentyFourBitRowsPackedWithFifthPixelLeftOut) {
  // Five pixels: 15 bytes padded to a stride of 16.
  Bytes pixels(32, 0);
  // The fifth pixel of both rows is white, code 15, so an F out of place would show that it was
  // not left out.
  const Bytes bottom = {0, 0, 255, 255, 255, 255, 0, 0, 0, 170, 170, 170, 255, 255, 255};
  const Bytes top = {255, 0, 0, 0, 170, 0, 85, 85, 85, 0, 0, 170, 255, 255, 255};
  std::copy(bottom.begin(), bottom.end(), pixels.begin());
  // The top row starts at the stride, 16, not at 15. Its codes 9, 2, 8 and 4 pack to 0x29 and
  // 0x48.
  std::copy(top.begin(), top.end(), pixels.begin() + 16);
  EXPECT_EQ(text_of("S", bitmap_of(5, 2, 24, pixels)),
            "#define S { \\\n0x29, 0x48, \\\n0xFC, 0x70, \\\n}\n");
}

TEST(HeaderTextTest, SameShapeAtBothBitCountsPutsLeftPixelInOppositeNibbles) {
  // Left pixel white (15), right pixel blue (1).
  const std::string four = text_of("X", bitmap_of(2, 1, 4, {0xF1, 0, 0, 0}));
  const std::string colour = text_of("X", bitmap_of(2, 1, 24, {255, 255, 255, 170, 0, 0, 0, 0}));
  EXPECT_EQ(four, "#define X { \\\n0xF1, \\\n}\n");
  EXPECT_EQ(colour, "#define X { \\\n0x1F, \\\n}\n");
}

TEST(HeaderTextTest, RowsLongerThanTheBufferMatchPlainFormatting) {
  // 3 MiB of constants per row crosses the writer's buffer several times.
  const std::int32_t width = 1 << 20;
  // The row number is part of each value, so swapped rows would give a different text.
  const Bytes pixels = norvane_test::make_pixels(width, 2, 4, [](std::size_t r, std::size_t i) {
    return static_cast<std::uint8_t>(i * 7 + r);
  });
  const LoadedBitmap bitmap = bitmap_of(width, 2, 4, pixels);
  std::string expected = "#define BIG { \\\n";
  // Stored row 1 is the top one and comes first. A row takes width / 2 = 524288 bytes, a multiple
  // of 4, so the rows follow each other without padding.
  for (int r = 1; r >= 0; --r) {
    // A constant such as "0xFF, " takes six characters and the terminator.
    char constant[8];
    for (std::size_t i = 0; i < static_cast<std::size_t>(width / 2); ++i) {
      std::snprintf(constant, sizeof constant, "0x%02X, ", pixels[static_cast<std::size_t>(r) * (width / 2) + i]);
      expected += constant;
    }
    expected += "\\\n";
  }
  expected += "}\n";
  // A plain comparison keeps a failure short; EXPECT_EQ would print both texts, each over 6 MiB.
  EXPECT_TRUE(text_of("BIG", bitmap) == expected);
}

TEST(HeaderTextTest, SinkRefusalStopsTheText) {
  const LoadedBitmap bitmap = bitmap_of(8, 1, 4, {1, 2, 3, 4});
  // The refusal must come back as false whether it happens in an append or in the final flush.
  EXPECT_FALSE(write_header_text("P", bitmap, "\n", [](const char*, std::size_t) { return false; }));
}

TEST(HeaderFileTest, WritesAndReplacesAnExistingFile) {
  norvane_test::TempDir dir;
  const std::string out = dir.file("pic.h");
  // The old content is longer than the new header, so a file overwritten in place without being
  // cut would keep a tail of x's.
  norvane_test::write_file(out, Bytes(100, 'x'));
  std::string err;
  // Four pixels give two constants; the two zero bytes are padding and must not appear.
  ASSERT_TRUE(write_header_file(out, "PIC", bitmap_of(4, 1, 4, {0x12, 0x34, 0, 0}), &err)) << err;
  const std::string end = kNativeLineEnd;
  EXPECT_EQ(norvane_test::read_file(out), "#define PIC { \\" + end + "0x12, 0x34, \\" + end + "}" + end);
  // Nothing but the header is left in the folder.
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    (void)entry;
    // A replacement file left behind would raise the count to 2.
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

TEST(HeaderFileTest, FolderInTheWayCannotBeCreated) {
  norvane_test::TempDir dir;
  const std::string out = dir.file("pic.h");
  // Whether the folder stops the opening or only the final move, write_header_file gives the same
  // message.
  std::filesystem::create_directory(out);
  std::string err;
  EXPECT_FALSE(write_header_file(out, "PIC", bitmap_of(4, 1, 4, {0x12, 0x34, 0, 0}), &err));
  EXPECT_EQ(err, "Cannot create " + out + "!");
  // Missing parent folders are not created. The second message replaces the first in `err`.
  const std::string nowhere = dir.file("no/such/folder.h");
  EXPECT_FALSE(write_header_file(nowhere, "PIC", bitmap_of(4, 1, 4, {0x12, 0x34, 0, 0}), &err));
  EXPECT_EQ(err, "Cannot create " + nowhere + "!");
}

}  // namespace
}  // namespace norvane
