// norvane-view seen from outside: the pictures it draws against the headers
// the converter writes, its refusals, and the files it leaves behind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bitmap/bitmap_reader.h"
#include "header_out/header_writer.h"
#include "tests/bmp_builder.h"
#include "tests/e2e_fixture.h"
#include "view/png_decoder_for_tests.h"

namespace norvane_test {
namespace {

using norvane_view::Image;
using norvane_view::Rgb;

// The colour-code palette, from the rule rather than the code under test.
Rgb code_colour(int code) {
  // Bit 8 lifts all three channels by 85: code 12 is red 170 + 85 = 255 with green and blue at 85,
  // and code 8 is dark grey.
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
    // Only the opening and closing lines are skipped. Another line without constants becomes an
    // empty row, so stray text upsets the row count instead of passing unnoticed.
    if (line.rfind("#define", 0) == 0 || line.rfind("}", 0) == 0) continue;
    std::vector<int> row;
    // Takes two hex digits after each "0x" and resumes the search behind that prefix, so the
    // constants come out in the order written.
    for (std::size_t at = line.find("0x"); at != std::string::npos; at = line.find("0x", at + 2)) {
      row.push_back(static_cast<int>(std::strtol(line.substr(at + 2, 2).c_str(), nullptr, 16)));
    }
    rows.push_back(row);
  }
  return rows;
}

class ViewEndToEnd : public ::testing::Test {
 protected:
  // Hands over the temporary directory along with the command, so tests and expected messages can
  // use bare file names.
  ProcessResult run(const std::vector<std::string>& args, const ChildSetup& setup = ChildSetup()) {
    return run_process(dir_.path().string(), command_line(executable(), args), setup);
  }
  void put(const std::string& name, const Bytes& bytes) { write_file(dir_.file(name), bytes); }
  void put_text(const std::string& name, const std::string& text) { put(name, Bytes(text.begin(), text.end())); }
  // Maps each path below the directory to its contents, a folder to "/". Comparing two such maps
  // shows a file created, removed or altered in one step.
  std::map<std::string, std::string> snapshot() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
      // The generic form uses forward slashes on Windows too, so the keys do not depend on the
      // platform.
      files[entry.path().lexically_relative(dir_.path()).generic_string()] =
          entry.is_directory() ? "/" : read_file(entry.path().string());
    }
    return files;
  }
  // The header the converter writes for the bitmap `bmp`, as `header`.
  std::string convert(const std::string& bmp, const std::string& header) {
    norvane::LoadedBitmap bitmap;
    std::string err;
    // Reader and writer are called directly, not through a program. EXPECT is used because a
    // helper that returns a value cannot hold a gtest ASSERT, so a failure is recorded and the
    // test goes on.
    EXPECT_TRUE(norvane::read_bitmap(dir_.file(bmp), &bitmap, &err)) << err;
    EXPECT_TRUE(norvane::write_header_file(dir_.file(header), "PIC", bitmap, &err)) << err;
    return read_file(dir_.file(header));
  }
  // A failed decode is recorded but still returns an image, so callers check its size before they
  // rely on its pixels.
  Image png(const std::string& name) {
    Image image;
    EXPECT_TRUE(norvane_view::decode_png(dir_.file(name), &image)) << name;
    return image;
  }
  void expect_drawn(const ProcessResult& result) {
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    // A runner may write to standard error itself, so silence there is demanded only when the
    // program runs directly.
    if (runner().empty()) {
      EXPECT_EQ(result.err, "");
    }
  }
  void expect_refused(const ProcessResult& result, const std::string& message) {
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // Works on a copy. Carriage returns go first, so Windows line ends compare equal. Under a
    // runner the search for the last line starts before the final newline: "a\nb\n" is cut to
    // "b\n".
    std::string err = result.err;
    for (std::size_t at; (at = err.find('\r')) != std::string::npos;) err.erase(at, 1);
    // A runner may add lines of its own before the program's one.
    if (!runner().empty()) err = err.substr(err.rfind('\n', err.size() - 2) + 1);
    EXPECT_EQ(err, "norvane-view: " + message + "\n");
  }

  // gtest builds a new fixture for each test, so each test has its own TempDir object.
  TempDir dir_;
};

// Every pixel of `image` against the header's constants.
void expect_picture_of_header(const Image& image, const std::string& header, bool high_first) {
  const auto rows = header_rows(header);
  // The ASSERTs protect the indexing below: rows[0] needs a row and rows[y] needs equal heights.
  // They leave this helper only; the calling test continues.
  ASSERT_FALSE(rows.empty());
  ASSERT_EQ(image.height, rows.size());
  ASSERT_EQ(image.width, 2 * rows[0].size());
  for (std::uint64_t y = 0; y < image.height; ++y) {
    for (std::uint64_t x = 0; x < image.width; ++x) {
      const int byte = rows[y][x / 2];
      const bool left = x % 2 == 0;
      // The left pixel takes the high nibble exactly when `high_first` is true, and the right
      // pixel the other one. Byte 0x1A reads as 1, 10 with it and as 10, 1 without.
      const int code = left == high_first ? byte >> 4 : byte & 0x0F;
      EXPECT_TRUE(norvane_view::pixel_at(image, x, y) == code_colour(code)) << "pixel " << x << "," << y;
    }
  }
}

// A negative `height` marks a bitmap stored top row first, as in the BMP header.
struct BitmapCase {
  const char* name;
  std::int32_t width, height;
  std::uint16_t bits;
  const char* file = "pic";  ///< The bitmap and its PNG are named after it.
};
// Tests pick entries by position, such as [2] for the even 4-bit one, so a new case belongs at the
// end.
const BitmapCase kBitmaps[] = {
    // A UTF-8 name, which Windows passes on only with the program's manifest.
    {"even24", 6, 3, 24, "шип✓"}, {"odd24", 5, 3, 24}, {"four", 6, 2, 4},
    {"odd_four", 7, 3, 4}, {"top_down", 4, -3, 24}, {"one_row", 8, 1, 24},
};
// Bytes that reach every range of the reduction and both nibbles.
Bytes bitmap_for(const BitmapCase& c) {
  // The cast wraps at 256: row 0 starts 13, 58, 103, and byte 4 of row 1 is 270, stored as 14. The
  // last argument gives a 4-bit file its 16 colour table entries.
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
    // pic.h is written anew for each case and serves twice: as the expected constants now, and as
    // the program's own input further down.
    const std::string header = convert(file + ".bmp", "pic.h");
    expect_drawn(run({file + ".bmp", "-o", file + ".png"}));
    const Image drawn = png(file + ".png");
    // High nibble first holds for 4-bit sources, low nibble first for 24-bit ones; the --nibbles
    // option below has to follow the same rule.
    expect_picture_of_header(drawn, header, c.bits == 4);

    // The constants alone do not say which nibble is the left pixel, so the option does. Given the
    // right order, the header must yield the same pixels as its bitmap.
    expect_drawn(run({"--nibbles", c.bits == 4 ? "high" : "low", "pic.h", "-o", "from_header.png"}));
    const Image from_header = png("from_header.png");
    EXPECT_EQ(from_header.width, drawn.width);
    EXPECT_EQ(from_header.rgb, drawn.rgb);
  }
}

TEST_F(ViewEndToEnd, ScaleDrawsBlocks) {
  // The 5 by 3 bitmap is drawn 4 pixels wide, as its odd last column is left out; at scale 3 it
  // becomes 12 by 9.
  put("pic.bmp", bitmap_for(kBitmaps[1]));
  expect_drawn(run({"pic.bmp", "-o", "one.png"}));
  expect_drawn(run({"pic.bmp", "--scale", "3", "-o", "three.png"}));
  const Image one = png("one.png");
  const Image three = png("three.png");
  ASSERT_EQ(three.width, 3 * one.width);
  ASSERT_EQ(three.height, 3 * one.height);
  for (std::uint64_t y = 0; y < three.height; ++y) {
    for (std::uint64_t x = 0; x < three.width; ++x) {
      // Integer division leads back to the source pixel: columns 3 to 5 all come from column 1.
      EXPECT_TRUE(norvane_view::pixel_at(three, x, y) == norvane_view::pixel_at(one, x / 3, y / 3)) << x << "," << y;
    }
  }
}

TEST_F(ViewEndToEnd, CompareShowsTheSourceLeftAndTheResultRight) {
  // The 24-bit sources in their own colours, an odd last column and a
  // top-down one too; the 4-bit one in its colour table, every entry distinct.
  for (const BitmapCase& c : {kBitmaps[1], kBitmaps[3], kBitmaps[4]}) {
    SCOPED_TRACE(c.name);
    // The file's bytes stay at hand, since the expected left half is read from them, not from the
    // code under test.
    Bytes file = bitmap_for(c);
    auto entry = [](std::size_t i) {
      // Red runs from 0 to 255, green from 255 down to 120 and blue from 40 to 115, so a wrong
      // index or swapped channels would show.
      return Rgb{static_cast<std::uint8_t>(17 * i), static_cast<std::uint8_t>(255 - 9 * i),
                 static_cast<std::uint8_t>(40 + 5 * i)};
    };
    if (c.bits == 4) {
      for (std::size_t i = 0; i < 16; ++i) {
        // The table follows the 54 header bytes, four bytes an entry; the fourth, reserved one is
        // left as built.
        file[54 + 4 * i] = entry(i).blue;
        file[55 + 4 * i] = entry(i).green;
        file[56 + 4 * i] = entry(i).red;
      }
    }
    put("pic.bmp", file);
    expect_drawn(run({"pic.bmp", "-o", "result.png"}));
    expect_drawn(run({"--compare", "pic.bmp", "-o", "both.png"}));
    const Image result = png("result.png");
    const Image both = png("both.png");
    const std::uint64_t width = static_cast<std::uint64_t>(c.width);
    // The source keeps its odd last column and the result drops it: width 5 gives 5 + 4 = 9, width
    // 7 gives 7 + 6 = 13.
    ASSERT_EQ(both.width, width + result.width);
    ASSERT_EQ(both.height, result.height);
    // Headers, then 16 entries of 4 bytes for 4-bit files: the pixels start at 118 there and at 54
    // otherwise.
    const std::size_t offset = 54 + (c.bits == 4 ? 64 : 0);
    // Rows are padded to a multiple of four bytes, so 5 pixels of 24 bits take 16 bytes, not 15.
    const std::size_t stride = stride_of(c.width, c.bits);
    for (std::uint64_t y = 0; y < both.height; ++y) {
      const std::uint64_t stored = c.height < 0 ? y : both.height - 1 - y;
      const std::uint8_t* row = file.data() + offset + stored * stride;
      for (std::uint64_t x = 0; x < width; ++x) {
        const Rgb source = c.bits == 24 ? Rgb{row[3 * x + 2], row[3 * x + 1], row[3 * x]}
                                        : entry(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
        EXPECT_TRUE(norvane_view::pixel_at(both, x, y) == source) << x << "," << y;
      }
      // The right half must match the plain drawing pixel for pixel, shifted by the full source
      // width.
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
  // Bright red over black is 91;40 and white over grey 97;47. The third row stands alone, so blue
  // (34) and dark grey (90) get the default background 49.
  EXPECT_EQ(result.out, native("\x1b[91;40m\xE2\x96\x80\x1b[97;47m\xE2\x96\x80\x1b[0m\n"
                               "\x1b[34;49m\xE2\x96\x80\x1b[90;49m\xE2\x96\x80\x1b[0m\n"));
}

TEST_F(ViewEndToEnd, RefusesBadInputWithOneLineAndNoFile) {
  put("refused.bmp", make_bmp(2, 2, 8, Bytes(8, 0)));
  put("empty.bmp", make_bmp(4, 0, 24, {}));
  put("huge.bmp", make_bmp(8192, 16, 4, Bytes(4096 * 16, 0x12)));
  // One pixel is half a byte of output; the odd last pixel is dropped, so there are rows but
  // nothing in them.
  put("narrow.bmp", make_bmp(1, 2, 24, Bytes(8, 0x40)));
  // Headers only, claiming 10^10 pixels: the converter's own refusal comes first.
  put("claims.bmp", make_bmp(100000, 100000, 24, {}));
  // 64 by 600 pixels fit at scale 64 (2^16 pixels); beside the source they do not.
  put("wide.bmp", make_bmp(64, 600, 4, Bytes(32 * 600, 0x12), 16));
  put_text("short.h", "#define P { \\\n0x01, 0x02, \\\n0x03, \\\n}\n");
  put_text("open.h", "#define P { \\\n0x01, 0x02, \\\n");
  put_text("notes.h", "Remember the milk.\n");
  put_text("none.h", "#define P { \\\n}\n");
  // 64 by 1025 pixels at scale 64 are one row over 2^28; the junk after that row is never read.
  std::string row;
  for (int i = 0; i < 32; ++i) row += "0x12, ";
  std::string tall = "#define P { \\\n";
  for (int i = 0; i < 1025; ++i) tall += row + "\\\n";
  put_text("tall.h", tall + "junk\n");
  // An existing target lets the snapshot catch a refusal that overwrites or removes the old
  // picture, not just one that leaves a new file.
  put_text("out.png", "an older picture");
  // Taken once the inputs and the old out.png are in place; the refusals below must leave exactly
  // this.
  const std::map<std::string, std::string> before = snapshot();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"refused.bmp"}, "Only 4bpp bitmaps are supported!"},
      {{"missing.bmp"}, "Cannot open missing.bmp!"},
      {{"short.h"}, "short.h:3: expected 2 constants as on line 2, not 1"},
      {{"open.h"}, "open.h:3: expected the closing line \"}\""},
      {{"notes.h"}, "notes.h:1: expected the opening line \"#define NAME { \\\""},
      {{"none.h"}, "none.h: empty picture: there are no rows"},
      {{"-s", "64", "tall.h"}, "tall.h:1026: picture too large: 64 by 1025 pixels at scale 64 is more than 2^28 pixels"},
      {{"empty.bmp"}, "empty.bmp: empty picture: there are no rows"},
      {{"-s", "64", "claims.bmp"}, "Incorrect BMP image size!"},
      {{"-s", "64", "huge.bmp"}, "huge.bmp: picture too large: 8192 by 16 pixels at scale 64 is more than 2^28 pixels"},
      {{"--compare", "narrow.bmp"}, "narrow.bmp: empty picture: the rows hold no pixels"},
      {{"-s", "64", "--compare", "wide.bmp"},
       "wide.bmp: picture too large: 128 by 600 pixels at scale 64 is more than 2^28 pixels"},
      {{"--frobnicate", "short.h"}, "The following argument was not expected: --frobnicate"},
      {{"--scale", "0", "short.h"}, "--scale: Value 0 not in range 1 to 64"},
      {{"--scale", "65", "short.h"}, "--scale: Value 65 not in range 1 to 64"},
      {{"--scale", "0x10", "short.h"}, "--scale: Value 0x10 is not a decimal number"},
      {{"--compare", "short.h"}, "--compare needs a bitmap input"},
      {{"--palette", "file", "empty.bmp"}, "--palette file needs a 4-bit bitmap input"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // The output goes last, so each case lists only what makes it fail.
    args.insert(args.end(), {"-o", "out.png"});
    expect_refused(run(args), c.message);
    EXPECT_EQ(snapshot(), before) << c.message;
  }
  // A good bitmap, so that only the output name can cause the refusals that follow.
  put("pic.bmp", bitmap_for(kBitmaps[0]));
  // Not the terminal: an empty name is a mistake.
  expect_refused(run({"pic.bmp", "-o", ""}), "--output: the file name is empty");
  // Nor may "--output=" take the next argument, an input, as its name.
  const std::map<std::string, std::string> inputs = snapshot();
  // Were the empty value to swallow the next argument, the first pic.bmp would be the output and
  // the second the input. The snapshot proves the bitmap was not overwritten.
  expect_refused(run({"--output=", "pic.bmp", "pic.bmp"}), "--output: the file name is empty");
  EXPECT_EQ(snapshot(), inputs);
  expect_refused(run({"pic.bmp", "-o", "no_folder/out.png"}), "cannot create no_folder/out.png");
  // The refusal must not create the missing folder on the way.
  EXPECT_FALSE(fs::exists(dir_.path() / "no_folder"));
}

TEST_F(ViewEndToEnd, WriteFailureKeepsTheOldPngWhole) {
  if (!runner().empty()) GTEST_SKIP() << "resource limits do not reach through the runner";
  // Random source pixels make a PNG far larger than a stdio buffer, so that
  // the write itself fails, not only the flush.
  std::uint32_t seed = 1;
  put("pic.bmp", make_bmp(128, 128, 24, make_pixels(128, 128, 24, [&](std::size_t, std::size_t) {
                            // A fixed seed makes the file the same on each run. The generator
                            // wraps at 2^32, and its bits from 16 up are used because the lowest
                            // ones repeat quickly.
                            seed = seed * 1103515245u + 12345u;
                            return static_cast<std::uint8_t>(seed >> 16);
                          })));
  // --compare matters here: it puts the random 24-bit colours into the PNG, which compress badly,
  // beside the result in its 16 colours.
  const std::vector<std::string> args = {"--compare", "-s", "2", "pic.bmp", "-o", "out.png"};
  // A first run without a limit shows that the drawing works and gives the full size from which
  // the limits are derived.
  expect_drawn(run(args));
  const std::int64_t size = static_cast<std::int64_t>(read_file(dir_.file("out.png")).size());
  ASSERT_GT(size, 65536);
  // A short text takes the PNG's place, so that a kept file cannot be mistaken for a new one.
  put_text("out.png", "an older picture");
  // The limits stop the write at its first byte, halfway, and one byte before the end.
  for (std::int64_t limit : {std::int64_t{0}, size / 2, size - 1}) {
    // SIGXFSZ left at its default, which would end the run mid-write.
    ChildSetup setup;
    setup.file_size_limit = limit;
    setup.ignore_file_size_signal = false;
    const ProcessResult result = run(args, setup);
    // The program must outlive the signal and report the failure itself; being killed would leave
    // no message and no chance to tidy up.
    EXPECT_EQ(result.signal, 0);
    expect_refused(result, "cannot write out.png");
    EXPECT_EQ(read_file(dir_.file("out.png")), "an older picture") << "limit " << limit;
    // Only names are compared, to show that no temporary file stays behind. The map yields them
    // sorted, so the expected list is in that order too.
    std::vector<std::string> names;
    for (const auto& file : snapshot()) names.push_back(file.first);
    EXPECT_EQ(names, (std::vector<std::string>{"out.png", "pic.bmp"})) << "limit " << limit;
  }
}

TEST_F(ViewEndToEnd, BitmapOverTheCapIsRefusedBeforeItsPixelsAreRead) {
  if (!runner().empty()) GTEST_SKIP() << "resource limits do not reach through the runner";
#ifdef NORVANE_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#endif
  // A sparse 1 GiB bitmap under a 256 MiB address-space limit: loading its
  // pixel array would fail for memory first.
  write_sparse_bmp(dir_.file("big.bmp"), 32768, 65536, 4);
  ChildSetup setup;
  // A quarter of the pixel array: 32768 by 65536 pixels at 4 bits are 2^30 bytes, the limit is
  // 2^28.
  setup.address_space_limit = 256LL << 20;
  // 2^31 pixels are over the cap even at scale 1. This text, and not one about memory, shows that
  // the headers alone decided.
  expect_refused(run({"big.bmp", "-o", "out.png"}, setup),
                 "big.bmp: picture too large: 32768 by 65536 pixels at scale 1 is more than 2^28 pixels");
  EXPECT_FALSE(fs::exists(dir_.path() / "out.png"));
}

TEST_F(ViewEndToEnd, FilePaletteDrawsTheColourTable) {
  Bytes file = bitmap_for(kBitmaps[2]);
  // The three multiples differ for each entry but 0, so channels read in the wrong order would
  // fail the comparison.
  for (int i = 0; i < 16; ++i) {  // entry i: blue i, green 2i, red 3i
    file[54 + 4 * i] = static_cast<std::uint8_t>(i);
    file[55 + 4 * i] = static_cast<std::uint8_t>(2 * i);
    file[56 + 4 * i] = static_cast<std::uint8_t>(3 * i);
  }
  put("pic.bmp", file);
  expect_drawn(run({"pic.bmp", "--palette", "file", "-o", "own.png"}));
  // The header supplies the indices by a path apart from the drawing: for a 4-bit bitmap its
  // nibbles are the stored indices, the left pixel in the high one.
  const std::string header = convert("pic.bmp", "pic.h");
  const auto rows = header_rows(header);
  const Image own = png("own.png");
  ASSERT_EQ(own.width, 2 * rows[0].size());
  for (std::uint64_t y = 0; y < own.height; ++y) {
    for (std::uint64_t x = 0; x < own.width; ++x) {
      const int index = x % 2 == 0 ? rows[y][x / 2] >> 4 : rows[y][x / 2] & 0x0F;
      // Red comes first in Rgb but third in the file, hence 3, 2, 1 times the index: index 5 must
      // appear as 15, 10, 5.
      const Rgb expected{static_cast<std::uint8_t>(3 * index), static_cast<std::uint8_t>(2 * index),
                         static_cast<std::uint8_t>(index)};
      EXPECT_TRUE(norvane_view::pixel_at(own, x, y) == expected) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace norvane_test
