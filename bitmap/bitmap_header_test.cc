#include "bitmap/bitmap_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/bitmap_reader.h"
#include "tests/bmp_builder.h"
#include "tests/temp_dir.h"

namespace norvane {
namespace {

using norvane_test::put_u16;
using norvane_test::put_u32;
using Bytes = std::vector<std::uint8_t>;

TEST(HeaderParseTest, FieldsAreLittleEndianAtTheirOffsets) {
  Bytes bytes(54);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
  const BitmapHeader h = parse_bitmap_header(bytes.data());
  EXPECT_EQ(h.bfType[0], 1);
  EXPECT_EQ(h.bfType[1], 2);
  EXPECT_EQ(h.bfSize, 0x06050403u);
  EXPECT_EQ(h.bfOffBits, 0x0E0D0C0Bu);
  EXPECT_EQ(h.biSize, 0x1211100Fu);
  EXPECT_EQ(h.biWidth, 0x16151413);
  EXPECT_EQ(h.biBitCount, 0x1E1D);
  EXPECT_EQ(h.biSizeImage, 0x26252423u);
  EXPECT_EQ(h.biClrImportant, 0x36353433u);
  bytes[25] = 0xFF;  // top byte of biHeight
  EXPECT_LT(parse_bitmap_header(bytes.data()).biHeight, 0);
}

// A field of the headers: where it lies, the value stored there, and how the
// loaded header shows it.
struct HeaderField {
  const char* name;
  std::size_t offset;
  std::size_t size;  // 2 or 4 bytes
  std::uint32_t stored;
  std::int64_t expected;
  std::int64_t (*loaded)(const BitmapHeader&);
};

// Each value's bytes differ from one another, so that reading one in any
// other byte order gives another value. biSize, biBitCount and biHeight take
// the values the checks need, which a swapped read would make them refuse.
// The file is bfSize = 0x00020608 bytes long, pixels from 0x00010203 on.
const HeaderField kFields[] = {
    {"bfSize", 2, 4, 0x00020608u, 0x00020608, [](const BitmapHeader& h) -> std::int64_t { return h.bfSize; }},
    {"bfReserved1", 6, 2, 0x1A2Bu, 0x1A2B, [](const BitmapHeader& h) -> std::int64_t { return h.bfReserved1; }},
    {"bfReserved2", 8, 2, 0x3C4Du, 0x3C4D, [](const BitmapHeader& h) -> std::int64_t { return h.bfReserved2; }},
    {"bfOffBits", 10, 4, 0x00010203u, 0x00010203, [](const BitmapHeader& h) -> std::int64_t { return h.bfOffBits; }},
    {"biSize", 14, 4, 40u, 40, [](const BitmapHeader& h) -> std::int64_t { return h.biSize; }},
    // 66306 pixels: two rows of 4 bits take 33156 + 33153 bytes.
    {"biWidth", 18, 4, 0x00010302u, 66306, [](const BitmapHeader& h) -> std::int64_t { return h.biWidth; }},
    {"biHeight", 22, 4, 0xFFFFFFFEu, -2, [](const BitmapHeader& h) -> std::int64_t { return h.biHeight; }},
    {"biPlanes", 26, 2, 0x5E6Fu, 0x5E6F, [](const BitmapHeader& h) -> std::int64_t { return h.biPlanes; }},
    {"biBitCount", 28, 2, 4u, 4, [](const BitmapHeader& h) -> std::int64_t { return h.biBitCount; }},
    {"biCompression", 30, 4, 0x71829304u, 0x71829304,
     [](const BitmapHeader& h) -> std::int64_t { return h.biCompression; }},
    {"biSizeImage", 34, 4, 0x00010405u, 0x00010405,
     [](const BitmapHeader& h) -> std::int64_t { return h.biSizeImage; }},
    {"biXPelsPerMeter", 38, 4, 0x8A9BACBDu, -1969509187,
     [](const BitmapHeader& h) -> std::int64_t { return h.biXPelsPerMeter; }},
    {"biYPelsPerMeter", 42, 4, 0x0F1E2D3Cu, 0x0F1E2D3C,
     [](const BitmapHeader& h) -> std::int64_t { return h.biYPelsPerMeter; }},
    {"biClrUsed", 46, 4, 0x4B5A6978u, 0x4B5A6978, [](const BitmapHeader& h) -> std::int64_t { return h.biClrUsed; }},
    {"biClrImportant", 50, 4, 0xC3D4E5F6u, static_cast<std::int64_t>(0xC3D4E5F6u),
     [](const BitmapHeader& h) -> std::int64_t { return h.biClrImportant; }},
};

TEST(ReaderTest, EveryFieldIsReadLittleEndianWhateverTheHostOrder) {
  Bytes file(0x00020608);
  for (std::size_t i = kBitmapHeaderBytes; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 7 + 3);
  file[0] = 'B';
  file[1] = 'M';
  for (const HeaderField& field : kFields) {
    if (field.size == 2) {
      put_u16(&file, field.offset, static_cast<std::uint16_t>(field.stored));
    } else {
      put_u32(&file, field.offset, field.stored);
    }
  }
  const Bytes pixels(file.begin() + 0x00010203, file.end());
  norvane_test::TempDir dir;
  const std::string path = dir.file("orders.bmp");
  norvane_test::write_file(path, file);
  LoadedBitmap bitmap;
  std::string err;
  ASSERT_TRUE(read_bitmap(path, &bitmap, &err)) << err;
  EXPECT_EQ(bitmap.header.bfType[0], 'B');
  EXPECT_EQ(bitmap.header.bfType[1], 'M');
  for (const HeaderField& field : kFields) EXPECT_EQ(field.loaded(bitmap.header), field.expected) << field.name;
  EXPECT_EQ(Bytes(bitmap.pixels.data.get(), bitmap.pixels.data.get() + bitmap.pixels.size()), pixels);
}

}  // namespace
}  // namespace norvane
