/*
 * Checks which bitmap files the reader accepts, which message the others get, and what is loaded.
 * Many cases start from a consistent file built in memory, change a header field or two, and go
 * through the table test, which writes the bytes to a temporary folder and compares read_bitmap,
 * open_checked_bitmap and the in-memory checks. Separate tests cover truncation, the loaded bytes,
 * a huge file and paths that cannot be opened. The expected messages also pin the order of the
 * checks, since a file with two faults must get the message of the earlier one.
 */
#include "reader/bitmap_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bitmap/bitmap_checks.h"
#include "tests/bmp_builder.h"
#include "tests/temp_dir.h"

namespace norvane {
namespace {

using norvane_test::make_bmp;
using norvane_test::make_pixels;
using norvane_test::put_u16;
using norvane_test::put_u32;
using Bytes = std::vector<std::uint8_t>;

// Byte i of row r is r * 16 + i, padding included, so byte 2 of row 1 is 0x12. With at most 16
// rows and a stride of at most 16, no two bytes are equal, and a shifted or reordered load shows.
Bytes counting_pixels(std::int32_t width, std::int32_t height, std::uint16_t bits) {
  return make_pixels(width, height, bits, [](std::size_t r, std::size_t i) {
    return static_cast<std::uint8_t>(r * 16 + i);
  });
}

// A 4-bit 6x3 image with a 16-entry colour table.
Bytes valid_4bit() { return make_bmp(6, 3, 4, counting_pixels(6, 3, 4), 16); }

// `file` is a function, so a case's bytes are built when its test runs rather than when the table
// is initialised.
struct ReaderCase {
  std::string name;
  std::function<Bytes()> file;
  std::string expected;  // "": accepted
};

// Takes the file by value, so `change` edits a copy. Nothing is recomputed afterwards, which lets
// a case leave the header fields inconsistent on purpose.
Bytes with(Bytes file, const std::function<void(Bytes*)>& change) {
  change(&file);
  return file;
}

// Keeps bfSize equal to the file length after a change of length.
Bytes resized(Bytes file, std::size_t length) {
  file.resize(length);
  put_u32(&file, norvane_test::kBfSize, static_cast<std::uint32_t>(length));
  return file;
}

// The size fields match the pixels at whatever depth is given, so a refusal comes from the depth
// or from a field the case changes on top.
Bytes bit_count(std::uint16_t bits) {
  return make_bmp(8, 2, bits, make_pixels(8, 2, bits, [](std::size_t, std::size_t) { return 0; }));
}

// valid_4bit is 54 + 64 + 12 = 130 bytes long, with its pixels at offset 118 and a stride of 4.
// The size cases break bfSize against the file length, or biSizeImage against the length less
// bfOffBits: trailing_byte_counted has 131 - 118 = 13 bytes there but still states 12.
// height_beyond_pixels and width_beyond_pixels keep both relations and ask for more than is
// stored: three rows of 4 use up all 12 bytes before the fourth, and width 10 raises the stride to
// 8, so two rows already take 16.
const ReaderCase kReaderCases[] = {
    {"valid_4bit", valid_4bit, ""},
    {"valid_24bit", [] { return make_bmp(5, 2, 24, counting_pixels(5, 2, 24)); }, ""},
    {"empty_file", [] { return Bytes{}; }, "Not an BMP file!"},
    {"one_byte", [] { return Bytes{'B'}; }, "Not an BMP file!"},
    {"lower_case_bm", [] { return with(valid_4bit(), [](Bytes* f) { (*f)[0] = 'b'; (*f)[1] = 'm'; }); },
     "Not an BMP file!"},
    {"short_not_bm", [] { return Bytes{'M', 'B', 0, 0}; }, "Not an BMP file!"},
    {"just_bm", [] { return Bytes{'B', 'M'}; }, "BMP header corrupted!"},
    {"truncated_53", [] { Bytes f = valid_4bit(); f.resize(53); return f; }, "BMP header corrupted!"},
    {"core_header_12", [] { return with(valid_4bit(), [](Bytes* f) { put_u32(f, 14, 12); }); },
     "BMP header corrupted!"},
    {"v4_header_108", [] { return with(bit_count(8), [](Bytes* f) { put_u32(f, 14, 108); }); },
     "BMP header corrupted!"},
    {"v5_header_124", [] { return with(valid_4bit(), [](Bytes* f) { put_u32(f, 14, 124); }); },
     "BMP header corrupted!"},
    {"bf_size_short", [] { return with(valid_4bit(), [](Bytes* f) { put_u32(f, 2, 100); }); },
     "Incorrect BMP file size!"},
    {"trailing_byte_not_counted", [] { Bytes f = valid_4bit(); f.push_back(0); return f; },
     "Incorrect BMP file size!"},
    {"trailing_byte_counted", [] { Bytes f = valid_4bit(); return resized(f, f.size() + 1); },
     "Incorrect BMP image size!"},
    {"size_image_zero", [] { return with(valid_4bit(), [](Bytes* f) { put_u32(f, 34, 0); }); },
     "Incorrect BMP image size!"},
    // 0 - (length + 1) wraps to 0xFFFFFFFF in 32 bits; it must not match.
    {"offset_beyond_end", [] {
       return with(valid_4bit(), [](Bytes* f) {
         put_u32(f, 10, static_cast<std::uint32_t>(f->size() + 1));
         put_u32(f, 34, 0xFFFFFFFFu);
       });
     },
     "Incorrect BMP image size!"},
    {"size_checks_before_bit_count",
     [] { return with(bit_count(8), [](Bytes* f) { put_u32(f, 2, 1); }); }, "Incorrect BMP file size!"},
    {"bits_1", [] { return bit_count(1); }, "Only 4bpp bitmaps are supported!"},
    {"bits_8", [] { return bit_count(8); }, "Only 4bpp bitmaps are supported!"},
    {"bits_16", [] { return bit_count(16); }, "Only 4bpp bitmaps are supported!"},
    {"bits_32", [] { return bit_count(32); }, "Only 4bpp bitmaps are supported!"},
    {"bits_0", [] { return with(valid_4bit(), [](Bytes* f) { put_u16(f, 28, 0); }); },
     "Only 4bpp bitmaps are supported!"},
    {"negative_width", [] { return with(valid_4bit(), [](Bytes* f) { put_u32(f, 18, 0xFFFFFFFAu); }); },
     "Incorrect BMP image size!"},
    // No rows to walk: the width alone must still refuse it.
    {"negative_width_no_rows", [] {
       // 0xFFFFFFFE is -2 when read as a signed 32-bit width.
       return with(make_bmp(4, 0, 4, Bytes{}), [](Bytes* f) { put_u32(f, 18, 0xFFFFFFFEu); });
     },
     "Incorrect BMP image size!"},
    {"zero_width_with_rows", [] { return with(valid_4bit(), [](Bytes* f) { put_u32(f, 18, 0); }); },
     "Incorrect BMP image size!"},
    {"height_beyond_pixels", [] { return with(valid_4bit(), [](Bytes* f) { put_u32(f, 22, 4); }); },
     "Incorrect BMP image size!"},
    {"width_beyond_pixels", [] { return with(valid_4bit(), [](Bytes* f) { put_u32(f, 18, 10); }); },
     "Incorrect BMP image size!"},
    {"most_negative_height",
     [] { return with(valid_4bit(), [](Bytes* f) { put_u32(f, 22, 0x80000000u); }); },
     "Incorrect BMP image size!"},
    // (rows - 1) * stride would wrap in 32 bits to a small value.
    {"walk_wraps_32_bits", [] {
       return with(valid_4bit(), [](Bytes* f) {
         // Eight 4-bit pixels make a stride of 4, and (0x40000001 - 1) * 4 is 2^32, which is 0 in
         // 32 bits; the 12 stored bytes would then seem enough.
         put_u32(f, 18, 8);
         put_u32(f, 22, 0x40000001u);
       });
     },
     "Incorrect BMP image size!"},
    {"widest_24bit", [] { return with(make_bmp(2, 1, 24, Bytes(8)), [](Bytes* f) { put_u32(f, 18, 0x7FFFFFFFu); }); },
     "Incorrect BMP image size!"},
    // The last row may stop short of its stride once it holds the bytes read.
    {"last_row_short_of_stride", [] {
       Bytes pixels = counting_pixels(5, 2, 24);  // stride 16, 12 bytes read per row
       // The first row takes its full 16 bytes and the last only the 12 that are read, so 28 bytes
       // are enough although two strides are 32.
       pixels.resize(16 + 12);
       return make_bmp(5, 2, 24, pixels);
     },
     ""},
    {"last_row_too_short", [] {
       Bytes pixels = counting_pixels(5, 2, 24);
       // 27 bytes leave 11 for the last row, one fewer than it needs.
       pixels.resize(16 + 11);
       return make_bmp(5, 2, 24, pixels);
     },
     "Incorrect BMP image size!"},
    {"empty_pixels_no_rows", [] { return make_bmp(4, 0, 4, Bytes{}); }, ""},
    {"width_one_no_pixels", [] { return make_bmp(1, 1, 24, Bytes{}); }, ""},
    {"top_down", [] { return make_bmp(6, -3, 4, counting_pixels(6, 3, 4)); }, ""},
    {"run_length_encoded", [] { return with(valid_4bit(), [](Bytes* f) { put_u32(f, 30, 2); }); }, ""},
};

// GoogleTest finds this through argument-dependent lookup and shows the case name instead of a
// dump of the object's bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class ReaderTableTest : public ::testing::TestWithParam<ReaderCase> {};

// Takes three routes to a verdict on the same bytes. The table is the reference for read_bitmap,
// whose result is then the reference for the other two.
TEST_P(ReaderTableTest, GivesItsMessage) {
  norvane_test::TempDir dir;
  const std::string path = dir.file("in.bmp");
  norvane_test::write_file(path, GetParam().file());
  LoadedBitmap bitmap;
  std::string err;
  const bool ok = read_bitmap(path, &bitmap, &err);
  if (GetParam().expected.empty()) {
    EXPECT_TRUE(ok) << err;
  } else {
    EXPECT_FALSE(ok);
    EXPECT_EQ(err, GetParam().expected);
  }
  // The same checks without the load, and on the bytes in memory: the same
  // verdict and message.
  CheckedBitmapFile checked;
  std::string inspected;
  EXPECT_EQ(open_checked_bitmap(path, &checked, &inspected), ok);
  const Bytes file = GetParam().file();
  BitmapHeader header;
  std::string in_memory;
  // The start check gets the header bytes, or fewer when the file is shorter, while the size check
  // gets the full length. The && keeps the size check from running on a header that the start
  // check refused.
  EXPECT_EQ(check_bitmap_start(file.data(), std::min<std::size_t>(file.size(), kBitmapHeaderBytes), &header,
                               &in_memory) &&
                check_bitmap_sizes(header, file.size(), &in_memory),
            ok);
  if (!ok) {
    EXPECT_EQ(inspected, err);
    EXPECT_EQ(in_memory, err);
  }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Headers, ReaderTableTest, ::testing::ValuesIn(kReaderCases),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

// Lengths 0 and 1 cannot hold the BM mark; from 2 to 53 the mark is there but the header is
// incomplete. bfSize, where it is present, still gives the uncut length, so the messages also show
// that the header check comes before the file size check.
TEST(ReaderTest, TruncatedAtEveryLengthBelowTheHeader) {
  norvane_test::TempDir dir;
  const Bytes whole = valid_4bit();
  for (std::size_t length = 0; length < 54; ++length) {
    const std::string path = dir.file("cut.bmp");
    norvane_test::write_file(path, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
    LoadedBitmap bitmap;
    std::string err;
    EXPECT_FALSE(read_bitmap(path, &bitmap, &err));
    EXPECT_EQ(err, length < 2 ? "Not an BMP file!" : "BMP header corrupted!") << "length " << length;
  }
}

TEST(ReaderTest, LoadsThePixelArrayAsStoredWithoutTheColourTable) {
  norvane_test::TempDir dir;
  const std::string path = dir.file("pic.bmp");
  const Bytes pixels = counting_pixels(6, 3, 4);
  norvane_test::write_file(path, make_bmp(6, 3, 4, pixels, 16));
  LoadedBitmap bitmap;
  std::string err;
  ASSERT_TRUE(read_bitmap(path, &bitmap, &err)) << err;
  EXPECT_EQ(bitmap.header.biWidth, 6);
  EXPECT_EQ(bitmap.header.biHeight, 3);
  EXPECT_EQ(bitmap.header.biBitCount, 4);
  // Sixteen four-byte colour table entries put the pixels at 118. make_bmp fills that table with
  // 0xEE, so a load starting at 54 would not match `pixels`.
  EXPECT_EQ(bitmap.header.bfOffBits, 54u + 64u);
  ASSERT_EQ(bitmap.pixels.size(), pixels.size());
  EXPECT_EQ(Bytes(bitmap.pixels.data.get(), bitmap.pixels.data.get() + bitmap.pixels.size()), pixels);
}

// With bfOffBits at 0 the pixel array is the whole file of 54 + 4 = 58 bytes, and biSizeImage is
// set to match. The single row needs just 4 of them, so the file is accepted and the array begins
// with the BM mark.
TEST(ReaderTest, OffsetInsideTheHeadersLoadsTheirBytes) {
  norvane_test::TempDir dir;
  const std::string path = dir.file("low.bmp");
  Bytes file = make_bmp(8, 1, 4, Bytes{1, 2, 3, 4});
  put_u32(&file, norvane_test::kBfOffBits, 0);
  put_u32(&file, norvane_test::kBiSizeImage, static_cast<std::uint32_t>(file.size()));
  put_u32(&file, norvane_test::kBiWidth, 8);
  norvane_test::write_file(path, file);
  LoadedBitmap bitmap;
  std::string err;
  ASSERT_TRUE(read_bitmap(path, &bitmap, &err)) << err;
  ASSERT_EQ(bitmap.pixels.size(), file.size());
  EXPECT_EQ(bitmap.pixels.data[0], 'B');
  EXPECT_EQ(bitmap.pixels.data[1], 'M');
}

TEST(ReaderTest, FileOfFourGibibytesNeverMatchesItsSizeField) {
  // 2^32 + 126 bytes: in 32 bits the length would wrap to bfSize exactly.
  norvane_test::TempDir dir;
  const std::string path = dir.file("huge.bmp");
  const Bytes file = valid_4bit();
  // Written before it is extended, because resize_file needs an existing file and keeps its bytes;
  // the header stays valid and only the length is wrong.
  norvane_test::write_file(path, file);
  std::filesystem::resize_file(path, (std::uint64_t{1} << 32) + file.size());  // sparse
  LoadedBitmap bitmap;
  std::string err;
  EXPECT_FALSE(read_bitmap(path, &bitmap, &err));
  EXPECT_EQ(err, "Incorrect BMP file size!");
}

// Covers a missing file and a folder. On Linux fopen can open a folder for reading, yet the
// message expected is the same for both.
TEST(ReaderTest, CannotOpenNamesThePathAsGiven) {
  norvane_test::TempDir dir;
  LoadedBitmap bitmap;
  std::string err;
  const std::string missing = dir.file("missing.bmp");
  EXPECT_FALSE(read_bitmap(missing, &bitmap, &err));
  EXPECT_EQ(err, "Cannot open " + missing + "!");
  EXPECT_FALSE(read_bitmap(dir.path().string(), &bitmap, &err));
  EXPECT_EQ(err, "Cannot open " + dir.path().string() + "!");
}

}  // namespace
}  // namespace norvane
