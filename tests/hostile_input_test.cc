// Hostile headers through the whole program: each gives its message, status
// 1 and no output file, or converts exactly.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/bmp_builder.h"
#include "tests/e2e_fixture.h"

namespace norvane_test {
namespace {

// 8x2 at 4 bits with a 16-entry colour table: 126 bytes, pixels from 118.
Bytes base_file() { return make_bmp(8, 2, 4, {0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0xDD}, 16); }
// The headers take 54 bytes, the colour table 16 x 4 = 64 and the two rows 4 bytes each: 54 + 64 +
// 8 = 126.
constexpr std::uint32_t kBaseLength = 126;

// Little-endian. The top byte is cast before its shift, because a byte of 0x80 or more shifted by
// 24 does not fit the signed int it is promoted to.
std::uint32_t u32(const Bytes& file, std::size_t at) {
  return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | static_cast<std::uint32_t>(file[at + 3]) << 24;
}

// What the header of an accepted 4-bit file must say, worked out plainly from
// the file's bytes.
std::string expected_header(const std::string& macro, const Bytes& file) {
  // Read from the changed file, so a case that moves bfOffBits into the headers expects the header
  // bytes themselves to be listed as pixels.
  const std::size_t offset = u32(file, kBfOffBits);
  const auto width = static_cast<std::int32_t>(u32(file, kBiWidth));
  const auto height = static_cast<std::int32_t>(u32(file, kBiHeight));
  // Negating the lowest 32-bit height would overflow, so call this only for files expected to
  // convert; their heights here are 2, -2 and 0.
  const std::size_t rows = static_cast<std::size_t>(height < 0 ? -height : height);
  const std::size_t stride = stride_of(width, 4);
  std::string text = "#define " + macro + " { \\\n";
  for (std::size_t line = 0; line < rows; ++line) {
    const std::size_t stored = height < 0 ? line : rows - 1 - line;
    // A byte holds two pixels, so a width of 8 gives 4 constants a line; stepping by the stride
    // above leaves row padding out.
    for (std::size_t i = 0; i < static_cast<std::size_t>(width / 2); ++i) {
      char constant[8];
      std::snprintf(constant, sizeof constant, "0x%02X, ", file[offset + stored * stride + i]);
      text += constant;
    }
    text += "\\\n";
  }
  return native(text + "}\n");
}

// One edit to a fresh copy of the base file, with the message the converter must then print.
struct HostileCase {
  std::string name;
  std::function<void(Bytes*)> change;
  std::string message;  // empty: converts
};

std::function<void(Bytes*)> set16(std::size_t at, std::uint16_t value) {
  // Captured by value, since the returned function runs after this call has ended.
  return [at, value](Bytes* f) { put_u16(f, at, value); };
}
std::function<void(Bytes*)> set32(std::size_t at, std::uint32_t value) {
  return [at, value](Bytes* f) { put_u32(f, at, value); };
}
// The pixel array from `offset` to the end, with the image size to match.
std::function<void(Bytes*)> offset_at(std::uint32_t offset) {
  // The image size stays equal to the file length less the offset, as in the base file: offset 54
  // gives 126 - 54 = 72, although the two rows use only the first 8 of those bytes.
  return [offset](Bytes* f) {
    put_u32(f, kBfOffBits, offset);
    put_u32(f, kBiSizeImage, kBaseLength - offset);
  };
}

std::vector<HostileCase> hostile_cases() {
  const std::string kNotBmp = "Not an BMP file!", kCorrupt = "BMP header corrupted!",
                    kFileSize = "Incorrect BMP file size!", kImageSize = "Incorrect BMP image size!",
                    kBits = "Only 4bpp bitmaps are supported!";
  // The wrapping cases in 32 bits: 126 - 127 is 0xFFFFFFFF, 0xFFFFFF00 + 0x17E is 126, and both
  // 0x40000000 x 4 bits and 0x40000000 rows x 4 bytes are 0. The last two cases just miss: three
  // rows need 12 bytes, and 10 pixels need 5 bytes padded to 8 a row, 16 in all, where 8 are
  // present.
  std::vector<HostileCase> cases = {
      {"bfType 0", set16(0, 0), kNotBmp},
      {"bfType max", set16(0, 0xFFFF), kNotBmp},
      {"bfSize 0", set32(kBfSize, 0), kFileSize},
      {"bfSize max", set32(kBfSize, 0xFFFFFFFF), kFileSize},
      {"bfOffBits 0 with the old image size", set32(kBfOffBits, 0), kImageSize},
      {"bfOffBits max", set32(kBfOffBits, 0xFFFFFFFF), kImageSize},
      {"biSize 0", set32(kBiSize, 0), kCorrupt},
      {"biSize max", set32(kBiSize, 0xFFFFFFFF), kCorrupt},
      {"biWidth 0", set32(kBiWidth, 0), kImageSize},
      {"biWidth max", set32(kBiWidth, 0x7FFFFFFF), kImageSize},
      {"biWidth min", set32(kBiWidth, 0x80000000), kImageSize},
      {"biHeight 0", set32(kBiHeight, 0), ""},
      {"biHeight max", set32(kBiHeight, 0x7FFFFFFF), kImageSize},
      {"biHeight min", set32(kBiHeight, 0x80000000), kImageSize},
      {"biHeight -2 (top-down)", set32(kBiHeight, 0xFFFFFFFE), ""},
      {"biBitCount 0", set16(kBiBitCount, 0), kBits},
      {"biBitCount max", set16(kBiBitCount, 0xFFFF), kBits},
      {"biSizeImage 0", set32(kBiSizeImage, 0), kImageSize},
      {"biSizeImage max", set32(kBiSizeImage, 0xFFFFFFFF), kImageSize},
      {"bfOffBits 0", offset_at(0), ""},
      {"bfOffBits 53", offset_at(53), ""},
      {"bfOffBits 54", offset_at(54), ""},
      {"bfOffBits at the end", offset_at(kBaseLength), kImageSize},
      {"bfOffBits at the end, no rows",
       [](Bytes* f) {
         // This leaves an image size of 0, which is refused for two rows but is enough for none.
         offset_at(kBaseLength)(f);
         put_u32(f, kBiHeight, 0);
       },
       ""},
      // length - offset wraps to a large value in 32 bits.
      {"bfOffBits past the end", [](Bytes* f) { put_u32(f, kBfOffBits, kBaseLength + 1); put_u32(f, kBiSizeImage, 0xFFFFFFFF); },
       kImageSize},
      {"bfOffBits + biSizeImage wraps to the length",
       [](Bytes* f) { put_u32(f, kBfOffBits, 0xFFFFFF00u); put_u32(f, kBiSizeImage, kBaseLength + 0x100u); },
       kImageSize},
      // width x bits, and (rows - 1) x stride, wrap to small values in 32 bits.
      {"row bits wrap", set32(kBiWidth, 0x40000000), kImageSize},
      {"row walk wraps", set32(kBiHeight, 0x40000001), kImageSize},
      {"one row too many", set32(kBiHeight, 3), kImageSize},
      {"two pixels too wide", set32(kBiWidth, 10), kImageSize},
  };
  // Fields that are not examined take any value.
  const struct {
    std::string name;
    // Offset from the start of the file, not from the start of the info header.
    std::size_t at;
    int bytes;
  } unexamined[] = {{"bfReserved1", 6, 2}, {"bfReserved2", 8, 2},      {"biPlanes", 26, 2},
                    {"biCompression", 30, 4}, {"biXPelsPerMeter", 38, 4}, {"biYPelsPerMeter", 42, 4},
                    {"biClrUsed", 46, 4},   {"biClrImportant", 50, 4}};
  for (const auto& field : unexamined) {
    // The extremes of each width, and for four bytes also the sign bit alone: 3 x 2 + 5 x 3 = 21
    // cases.
    const std::vector<std::uint32_t> values =
        field.bytes == 2 ? std::vector<std::uint32_t>{0, 0xFFFF} : std::vector<std::uint32_t>{0, 0xFFFFFFFF, 0x80000000};
    for (std::uint32_t value : values) {
      cases.push_back({field.name + " " + std::to_string(value),
                       field.bytes == 2 ? set16(field.at, static_cast<std::uint16_t>(value)) : set32(field.at, value), ""});
    }
  }
  return cases;
}

TEST_F(EndToEnd, HostileHeaders) {
  for (const HostileCase& c : hostile_cases()) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that one case's edit cannot reach the next.
    Bytes file = base_file();
    c.change(&file);
    put("in.bmp", file);
    const ProcessResult result = run({"in.bmp"});
    if (c.message.empty()) {
      expect_outcome(result, "Done.", 0);
      EXPECT_EQ(content("in.h"), expected_header("IN", file));
      // Removed so that the listing below is the same for both outcomes, and so that a later
      // refused case cannot be blamed for this output.
      fs::remove(dir_.path() / "in.h");
    } else {
      expect_outcome(result, c.message, 1);
    }
    EXPECT_EQ(files(), std::set<std::string>{"in.bmp"});
  }
}

TEST_F(EndToEnd, WidestTwentyFourBitRowIsRefused) {
  // 3 x width wraps in 32 bits.
  Bytes file = make_bmp(2, 1, 24, Bytes(8));
  // 3 x 0x55555556 is 0x100000002, which wraps to 2 bytes a row and would seem to fit the small
  // pixel array.
  put_u32(&file, kBiWidth, 0x55555556u);
  put("in.bmp", file);
  expect_outcome(run({"in.bmp"}), "Incorrect BMP image size!", 1);
  EXPECT_EQ(files(), std::set<std::string>{"in.bmp"});
}

TEST_F(EndToEnd, TruncatedAtEveryLengthUpToTheHeaders) {
  const Bytes whole = base_file();
  // The limit is included: 54 is the one length that passes the header checks and fails on the
  // file size, since bfSize still says 126.
  for (std::size_t length = 0; length <= 54; ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    put("in.bmp", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)));
    // At 54 bytes the headers are whole and the file is shorter than bfSize.
    const char* message = length < 2 ? "Not an BMP file!" : length < 54 ? "BMP header corrupted!"
                                                                        : "Incorrect BMP file size!";
    expect_outcome(run({"in.bmp"}), message, 1);
    EXPECT_EQ(files(), std::set<std::string>{"in.bmp"});
  }
}

}  // namespace
}  // namespace norvane_test
