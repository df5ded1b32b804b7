/*
 * Checks that a bitmap drawn from bytes in memory gives the same picture as the header the
 * converter writes for it, and that refusals and failures come back with the right kind and text.
 * The tests build small BMP files, wrap them in a ByteSource and hand them to draw_bitmap. The
 * refusal cases also go through check_bitmap_headers with the headers alone, which fixes what must
 * be found before pixels are loaded. The failure test wraps the source's callbacks so that one
 * chosen step fails.
 */
#include "preview/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "writer/header_text.h"
#include "tests/bmp_builder.h"
#include "tests/loaded_bitmap.h"

namespace norvane_preview {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Byte i of row r is r * 37 + i * 11 cut to eight bits, so rows and neighbouring bytes differ and
// a swapped row or skipped byte changes the picture. Row 1 begins 37, 48, 59, which is 0x25, 0x30,
// 0x3B.
Bytes counting_pixels(std::int32_t width, std::int32_t height, std::uint16_t bits) {
  return norvane_test::make_pixels(width, height, bits, [](std::size_t r, std::size_t i) {
    return static_cast<std::uint8_t>(r * 37 + i * 11);
  });
}

// The header the converter writes for these pixels.
std::string header_for(std::int32_t width, std::int32_t height, std::uint16_t bits, const Bytes& pixels) {
  std::string text;
  const norvane::LoadedBitmap bitmap = norvane_test::bitmap_of(width, height, bits, pixels);
  // The callback appends, so the text may arrive in any number of pieces. EXPECT_TRUE is used
  // because the ASSERT macros return without a value, which a function returning a string cannot
  // do.
  EXPECT_TRUE(norvane::write_header_text("PIC", bitmap, "\n", [&text](const char* data, std::size_t size) {
    text.append(data, size);
    return true;
  }));
  return text;
}

// The browser's way in: a bitmap's bytes draw what the converter's header
// for it draws, for both bit counts, odd widths and either row order.
TEST(Drawing, BitmapBytesDrawWhatTheirHeaderLists) {
  struct Case {
    std::int32_t width, height;
    std::uint16_t bits;
  };
  // Seven 4-bit pixels fill three and a half bytes of a four-byte row, and five 24-bit pixels fill
  // 15 bytes of a 16-byte row, so padding must stay out of the picture. A negative height stores
  // the top row first.
  for (const Case& c : {Case{8, 2, 4}, Case{7, -3, 4}, Case{5, 2, 24}, Case{4, -3, 24}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.bits));
    const Bytes pixels = counting_pixels(c.width, c.height, c.bits);
    const Bytes file = norvane_test::make_bmp(c.width, c.height, c.bits, pixels, c.bits == 4 ? 16 : 0);
    Drawing from_bitmap;
    norvane::Failure failure;
    ASSERT_TRUE(draw_bitmap(memory_source(file.data(), file.size(), file.size()), "pic.bmp", DrawOptions(),
                            &from_bitmap, &failure))
        << failure.text;
    DrawOptions header_options;
    // A header does not record the bit count it came from, so the nibble order has to be given. A
    // 4-bit bitmap has its left pixel in the high nibble; a header made from 24 bits is drawn with
    // the default, left pixel low.
    header_options.high_nibble_first = c.bits == 4;
    Drawing from_header;
    ASSERT_TRUE(draw_header_text(header_for(c.width, c.height, c.bits, pixels), "pic.h", header_options,
                                 &from_header, &failure))
        << failure.text;
    EXPECT_EQ(from_bitmap.picture.width, from_header.picture.width);
    EXPECT_EQ(from_bitmap.picture.height, from_header.picture.height);
    EXPECT_EQ(from_bitmap.picture.values, from_header.picture.values);
    // What a later look at the drawing needs of its source.
    EXPECT_TRUE(from_bitmap.from_bitmap);
    EXPECT_EQ(from_bitmap.name, "pic.bmp");
    EXPECT_EQ(from_bitmap.header.biWidth, c.width);
    EXPECT_EQ(from_bitmap.colour_table.size(), c.bits == 4 ? 16u : 0u);
  }
}

TEST(Drawing, BitmapBytesAreRefusedAsTheConverterAndTheViewRefuseTheirFile) {
  // Two table entries cover colours 0 and 1. With a positive height the last stored row is the top
  // one, and it begins with 37, or 0x25, so the top left pixel is colour 2, the index the messages
  // below name.
  const Bytes four = norvane_test::make_bmp(8, 2, 4, counting_pixels(8, 2, 4), 2);
  Bytes cut = four;
  cut.resize(40);
  // 258 four-bit pixels take 129 bytes, padded to 132 a row. At scale 64 the cap leaves 2^28 /
  // 64^2 = 65536 pixels, and 258 * 257 is 66306.
  const Bytes wide = norvane_test::make_bmp(258, 257, 4, Bytes(132 * 257));
  // 16 entries wanted (biClrUsed 0), none before the pixels.
  const Bytes no_room = norvane_test::make_bmp(8, 2, 4, counting_pixels(8, 2, 4));
  Bytes longer = four;
  longer.push_back(0);
  struct Case {
    std::string name;
    Bytes file;
    DrawOptions options;
    std::string message;
    bool by_headers = false;  ///< Refused by the first look, from the headers alone.
  };
  DrawOptions scaled;
  scaled.scale = 64;
  DrawOptions nibbles;
  nibbles.nibbles_given = true;
  DrawOptions own_colours;
  own_colours.file_palette = true;
  // Cases that leave by_headers false must pass the first look: unfit options, a colour outside
  // the table and a picture without rows are refused by draw_bitmap's own steps.
  const Case cases[] = {
      {"nothing", Bytes{}, DrawOptions(), "Not an BMP file!", true},
      {"cut inside the headers", cut, DrawOptions(), "BMP header corrupted!", true},
      {"a byte past its size", longer, DrawOptions(), "Incorrect BMP file size!", true},
      {"over the cap", wide, scaled, "p: picture too large: 258 by 257 pixels at scale 64 is more than 2^28 pixels",
       true},
      {"nibbles for a bitmap", four, nibbles, "--nibbles is for header input; a bitmap's own bit count decides"},
      {"own colours for a 24-bit bitmap", norvane_test::make_bmp(2, 1, 24, Bytes(8)), own_colours,
       "--palette file needs a 4-bit bitmap input"},
      {"a pixel past a short table", four, own_colours,
       "p: a pixel uses colour 2, but the colour table at byte 54 holds 2 entries, as biClrUsed says"},
      {"a table with no room", no_room, own_colours,
       "p: a pixel uses colour 2, but the colour table at byte 54 has room for 0 entries before the pixel array at "
       "byte 54"},
      {"no rows", norvane_test::make_bmp(8, 0, 4, Bytes{}), DrawOptions(), "p: empty picture: there are no rows"},
  };
  for (const Case& c : cases) {
    Drawing drawing;
    norvane::Failure failure;
    EXPECT_FALSE(draw_bitmap(memory_source(c.file.data(), c.file.size(), c.file.size()), "p", c.options, &drawing,
                             &failure))
        << c.name;
    EXPECT_EQ(failure.text, c.message) << c.name;
    EXPECT_EQ(failure.kind, norvane::FailureKind::kRefused) << c.name;
    // The first look, from the headers alone, refuses what they show.
    norvane::BitmapHeader header;
    norvane::Failure first_look;
    // The source holds no more than the headers yet still reports the full file size, so the size
    // check works as usual and a look that needed pixel bytes would fail here.
    const std::uint64_t held = std::min<std::uint64_t>(c.file.size(), norvane::kBitmapHeaderBytes);
    EXPECT_EQ(check_bitmap_headers(memory_source(c.file.data(), held, c.file.size()), "p", c.options, &header,
                                   &first_look),
              !c.by_headers)
        << c.name;
    if (c.by_headers) {
      EXPECT_EQ(first_look.text, c.message) << c.name;
    }
  }
}

// A source's own failures reach the caller with their kind and text, and
// nothing past a failed step is asked of the source.
TEST(Drawing, FailuresOfTheSourceKeepTheirKind) {
  // This file draws when nothing fails, so a false result below comes from the injected failure.
  // Its 16 colours make draw_bitmap read the table as well.
  const Bytes file = norvane_test::make_bmp(8, 2, 4, counting_pixels(8, 2, 4), 16);
  struct Case {
    std::string name;
    int failing_step;  // 0 read the headers, 1 measure, 2 load, 3 read the colour table
    norvane::FailureKind kind;
  };
  const Case cases[] = {{"headers unread", 0, norvane::FailureKind::kCannotRead},
                        {"unmeasured", 1, norvane::FailureKind::kCannotRead},
                        {"no memory for the pixels", 2, norvane::FailureKind::kNoMemory},
                        {"colour table unread", 3, norvane::FailureKind::kCannotRead}};
  for (const Case& c : cases) {
    ByteSource source = memory_source(file.data(), file.size(), file.size());
    int reads = 0;
    const norvane::Failure own{c.kind, "the source's own text"};
    // Returns true, with the failure filled in, at the chosen step alone; at other steps it leaves
    // the failure untouched and the wrapped call goes ahead.
    auto fails = [&](int step, norvane::Failure* failure) {
      if (step != c.failing_step) return false;
      *failure = own;
      return true;
    };
    // The wrappers below call this copy. Calling `source` itself would run the replaced callbacks
    // again without end.
    const ByteSource whole = source;
    source.read = [&](std::uint64_t offset, std::uint64_t count, std::uint8_t* into, std::uint64_t* got,
                      norvane::Failure* failure) {
      // The first read is taken as the headers, step 0, and later ones as the colour table, step
      // 3. The counter belongs to one case, so the next starts again at the headers.
      return !fails(reads++ == 0 ? 0 : 3, failure) && whole.read(offset, count, into, got, failure);
    };
    source.measure = [&](std::uint64_t* size, norvane::Failure* failure) {
      return !fails(1, failure) && whole.measure(size, failure);
    };
    source.load = [&](std::uint64_t offset, std::uint64_t count, const std::uint8_t** at, norvane::Failure* failure) {
      return !fails(2, failure) && whole.load(offset, count, at, failure);
    };
    Drawing drawing;
    norvane::Failure failure;
    EXPECT_FALSE(draw_bitmap(source, "p.bmp", DrawOptions(), &drawing, &failure)) << c.name;
    EXPECT_EQ(failure.kind, c.kind) << c.name;
    // A failed colour table read keeps its kind but gets a text naming the table; the other steps
    // pass the source's own text through.
    EXPECT_EQ(failure.text, c.failing_step == 3 ? "cannot read the colour table of p.bmp" : own.text) << c.name;
  }
}

}  // namespace
}  // namespace norvane_preview
