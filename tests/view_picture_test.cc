// norvane-view with a picture as its input: drawn as norvane-prep makes it
// into a bitmap, and with --compare beside the picture itself.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "picture/composite.h"
#include "picture/decode.h"
#include "picture/picture_makers.h"
#include "picture/prepare.h"
#include "tests/bmp_builder.h"
#include "tests/view_e2e_fixture.h"

namespace norvane_test {
namespace {

// A file that cannot be opened gives empty bytes here rather than an error.
Bytes example(const std::string& name) {
  std::ifstream in(std::string(NORVANE_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reaches the same pixels by two routes: the library prepares a bitmap that is then drawn, and the
// program takes the picture itself with matching options. The right half of the comparison must
// equal the first route's drawing, and the left half the decoded picture.
TEST_F(ViewEndToEnd, DrawsAPictureAsTheLibraryMakesItIntoABitmap) {
  const Bytes file = example("sunset.png");
  put("sunset.png", file);
  struct Case {
    std::vector<std::string> options;
    norvane_picture::ColourMode mode;
    unsigned bits;
  };
  const Case cases[] = {
      {{}, norvane_picture::ColourMode::kKeep, 24},
      {{"--colours", "floyd-steinberg"}, norvane_picture::ColourMode::kFloydSteinberg, 24},
      // The spellings norvane-prep takes: --colors, and #RGB for #RRGGBB.
      {{"--colors", "ordered", "--bits", "4", "--background", "#FFF"}, norvane_picture::ColourMode::kOrdered, 4},
  };
  for (const Case& c : cases) {
    norvane_picture::PrepareOptions options;
    options.colours = c.mode;
    options.bits = c.bits;
    // Matches the "#FFF" given to the program in this case, each digit doubled to FF, which is
    // 255.
    if (c.mode == norvane_picture::ColourMode::kOrdered) options.background = norvane::Rgb{255, 255, 255};
    norvane_picture::PreparedBitmap prepared;
    norvane::Failure err;
    ASSERT_TRUE(norvane_picture::prepare_bitmap(file.data(), file.size(), options, &prepared, &err)) << err.text;
    put("sunset.bmp", prepared.bmp);
    expect_drawn(run({"sunset.bmp", "-o", "from_bitmap.png"}));
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--compare", "sunset.png", "-o", "both.png"});
    expect_drawn(run(args));
    const norvane_preview::Image bitmap = png("from_bitmap.png");
    const norvane_preview::Image both = png("both.png");
    // The picture decoded, on the left; what the header lists, on the right.
    norvane_picture::DecodedPicture picture;
    ASSERT_TRUE(norvane_picture::decode_picture(file.data(), file.size(), &picture, &err)) << err.text;
    // The right half starts at column picture.width, so this sum has to hold before the loops
    // below index into either half.
    ASSERT_EQ(both.width, picture.width + bitmap.width);
    ASSERT_EQ(both.height, bitmap.height);
    for (std::uint64_t y = 0; y < both.height; ++y) {
      for (std::uint64_t x = 0; x < picture.width; ++x) {
        // Steps by the picture's own channel count, but compares only the first three bytes of a
        // pixel.
        const std::uint8_t* p = picture.pixels.get() + picture.channels * (y * picture.width + x);
        EXPECT_TRUE(norvane_view::pixel_at(both, x, y) == (norvane::Rgb{p[0], p[1], p[2]})) << x << "," << y;
      }
      for (std::uint64_t x = 0; x < bitmap.width; ++x) {
        EXPECT_TRUE(norvane_view::pixel_at(both, picture.width + x, y) == norvane_view::pixel_at(bitmap, x, y))
            << x << "," << y;
      }
    }
  }
}

// Scaled, or kept as stored, the picture on the left of --compare is at the
// size of the bitmap on the right, which is the library's.
TEST_F(ViewEndToEnd, ComparesAScaledOrStoredPictureAtTheBitmapsSize) {
  namespace pt = norvane_picture_test;
  // With this chunk the 4 by 2 picture is expected to come out 2 by 4, and as stored under
  // --keep-orientation.
  const pt::Bytes exif = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0, 0, 0, 0, 0};
  // No two pixels are alike: red runs 0, 60, 120, 180 across and green is 0 or 120 by row, so a
  // half that is turned or mirrored differently would show.
  const pt::Bytes rows = pt::png_rows(4, 2, 3, false, [](std::uint32_t x, std::uint32_t y) {
    return pt::Bytes{static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(120 * y), 200};
  });
  put("turned.png", pt::png_file(4, 2, 8, 2, pt::zlib_stored(rows), false, pt::png_chunk("eXIf", exif)));
  put("sunset.png", example("sunset.png"));
  struct Case {
    std::vector<std::string> options;
    std::string picture;
    std::uint64_t width, height;  // the bitmap's
  };
  // A side left out of --size follows from the picture's proportions: 24 wide gives 16 high, and 8
  // high gives 12 wide, both 3 to 2.
  const Case cases[] = {
      {{}, "turned.png", 2, 4},
      {{"--keep-orientation"}, "turned.png", 4, 2},
      {{"--size", "24x"}, "sunset.png", 24, 16},
      {{"--size", "x8", "--filter", "nearest", "--colours", "nearest"}, "sunset.png", 12, 8},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--compare", c.picture, "-o", "both.png"});
    expect_drawn(run(args));
    // Fourth from the end is "--compare"; without it the same options draw the result alone, and
    // the last word, the output name, is replaced to keep both.png.
    args.erase(args.end() - 4);
    args.back() = "alone.png";
    expect_drawn(run(args));
    const norvane_preview::Image both = png("both.png");
    const norvane_preview::Image alone = png("alone.png");
    ASSERT_EQ(alone.width, c.width) << args[0];
    ASSERT_EQ(alone.height, c.height) << args[0];
    ASSERT_EQ(both.width, 2 * c.width) << args[0];
    ASSERT_EQ(both.height, c.height) << args[0];
    // Only the right half is compared pixel by pixel; the left one is held to its size by the
    // width check above.
    for (std::uint64_t y = 0; y < c.height; ++y) {
      for (std::uint64_t x = 0; x < c.width; ++x) {
        EXPECT_TRUE(norvane_view::pixel_at(both, c.width + x, y) == norvane_view::pixel_at(alone, x, y)) << x;
      }
    }
  }
}

TEST_F(ViewEndToEnd, RefusesPictureOptionsWithAHeaderAndNonPictures) {
  put_text("notes.txt", "not a picture");
  put_text("pic.h", "#define P { \\\n0x01, \\\n}\n");
  expect_refused(run({"--colours", "ordered", "notes.txt", "-o", "out.png"}),
                 "notes.txt: not a picture: the formats read are PNG, JPEG, GIF and BMP");
  // The header itself is well formed, so the picture option is what gets refused.
  expect_refused(run({"--bits", "4", "pic.h", "-o", "out.png"}),
                 "--colours, --background, --bits, --size, --filter and --keep-orientation are for picture input, "
                 "not a header");
  // The input is no picture either, yet the message is about the option's value: options are
  // judged before the input's content.
  expect_refused(run({"--colours", "dither", "notes.txt"}),
                 "--colours needs keep, nearest, floyd-steinberg, atkinson or ordered");
  // The input taken as a value is a wrong value, not a missing input.
  expect_refused(run({"--bits", "notes.txt", "-o", "out.png"}), "--bits needs 24 or 4");
  expect_refused(run({"--colr", "nearest", "notes.txt"}),
                 "--colr is not an option: did you mean --colors? (see --help)");
  // One check at the end covers the runs above, since those that name an output name this file.
  EXPECT_FALSE(fs::exists(dir_.path() / "out.png"));
}

// A picture file is sized before it is read: one that memory cannot hold is
// refused in a line, not by a crash, and one of 2 GiB or more is never read.
TEST_F(ViewEndToEnd, RefusesAPictureFileTooLargeToReadInALine) {
  // The limit would apply to the runner or emulator process, not just to the program under test.
  if (!runner().empty()) GTEST_SKIP() << "resource limits do not reach through the runner";
  if (!emulator().empty()) GTEST_SKIP() << "an emulator does not apply an address-space limit to its program";
#ifdef NORVANE_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#endif
  struct Case {
    std::uint64_t size;
    const char* refusal;
  };
  // The first size is below 2 GiB but over the 256 MiB address space set below, so memory is what
  // fails; the second, 5 GiB, is past the cap whatever the memory.
  const Case cases[] = {
      {std::uint64_t{600} << 20, "big.png: not enough memory to read it"},
      {std::uint64_t{5} << 30, "big.png: a file of 2 GiB or more, over the size cap of the files read"},
  };
  for (const Case& c : cases) {
    // Sparse: a PNG's signature, then nothing written.
    {
      // The inner scope closes the stream, so the signature is written out before the file is
      // resized. Truncating drops what the previous case left.
      std::ofstream out(dir_.file("big.png"), std::ios::binary | std::ios::trunc);
      out << "\x89PNG\r\n\x1a\n";
    }
    // Extends the file with zeros that need not take up disk space where the file system supports
    // holes.
    fs::resize_file(dir_.path() / "big.png", c.size);
    ChildSetup setup;
    setup.address_space_limit = 256LL << 20;
    const ProcessResult result = run({"big.png", "-o", "out.png"}, setup);
    // Zero means that the program ended by itself; a crash for want of memory would leave a signal
    // number here.
    EXPECT_EQ(result.signal, 0) << c.size;
    expect_refused(result, c.refusal);
    EXPECT_FALSE(fs::exists(dir_.path() / "out.png"));
  }
}

}  // namespace
}  // namespace norvane_test
