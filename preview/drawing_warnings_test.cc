/*
 * Fixes the exact warning texts and their order for bitmaps and for headers. Bitmap cases build a
 * file in memory, change single bytes where needed, draw it and compare the whole list that
 * drawing_warnings returns, so an extra warning fails a case as surely as a missing one. Header
 * cases go through draw_header_text in place of a file. Each table entry pairs one input with its
 * full expected list, empty where nothing should be said.
 */
#include "preview/drawing_warnings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/bmp_builder.h"

namespace norvane_preview {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Warnings = std::vector<std::string>;

// The colour-code palette as red, green, blue, written out here rather than
// taken from the code under test.
constexpr std::uint8_t kCodes[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                        {170, 0, 0},   {170, 0, 170},  {170, 170, 0},  {170, 170, 170},
                                        {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                        {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

// A bitmap whose 4-bit colour table, `entries` long, holds the colour codes in order.
Bytes bitmap(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t entries = 16) {
  // The count of entries applies to 4 bits; a 24-bit file gets no table. It must not exceed 16,
  // the length of kCodes.
  Bytes file = norvane_test::make_bmp(
      width, height, bits,
      norvane_test::make_pixels(
          width, height, bits, [](std::size_t r, std::size_t i) { return static_cast<std::uint8_t>(r * 37 + i * 11); }),
      bits == 4 ? entries : 0);
  // The table starts at byte 54, after the headers, with four bytes an entry in the order blue,
  // green, red, reserved. Code 1, (0,0,170), thus becomes 170, 0, 0, 0 from byte 58. Stopping at
  // `entries` matters: with 5 entries the table ends at byte 73, and writing further would
  // overwrite pixels.
  for (std::size_t i = 0; i < (bits == 4 ? entries : 0); ++i) {
    file[54 + 4 * i] = kCodes[i][2];
    file[55 + 4 * i] = kCodes[i][1];
    file[56 + 4 * i] = kCodes[i][0];
    file[57 + 4 * i] = 0;
  }
  return file;
}

// Takes the file by value, so the change is made to a copy and the call can stand inside a case's
// initialiser.
Bytes changed(Bytes file, const std::function<void(Bytes*)>& change) {
  change(&file);
  return file;
}

// Draws with default options, so the warnings depend on the file and its name alone. The name is
// passed on whole, folder included, because the texts quote it that way. EXPECT_TRUE is needed
// here since the function returns a value.
Warnings warnings_of_bitmap(const Bytes& file, const std::string& name) {
  Drawing drawing;
  norvane::Failure failure;
  EXPECT_TRUE(draw_bitmap(memory_source(file.data(), file.size(), file.size()), name, DrawOptions(), &drawing,
                          &failure))
      << failure.text;
  return drawing_warnings(drawing);
}

TEST(DrawingWarnings, BitmapsWarnOfExactlyWhatTheirHeaderWillNotShow) {
  const std::string kLastColumn = ": the header lists 6 pixels a row and leaves out the last column";
  // Begins with the quote that closes the macro name, so a case writes the name and appends this
  // directly.
  const std::string kCodeRule =
      "\" is not a C identifier (ASCII letters, digits and underscores, not starting with a digit)";
  // `entry` carries the one differing pair, as index and red, green, blue of both the file's entry
  // and the code.
  auto table_text = [](const std::string& name, const std::string& entry) {
    return name + ": the colour table is not the colour-code palette (" + entry +
           "): the header keeps the indices, so a colour-code device shows other colours; --palette file draws "
           "the file's own";
  };
  struct Case {
    const char* what;
    std::string name;
    Bytes file;
    Warnings warnings;
  };
  // Offsets follow 54 + 4 * entry, plus 0 for blue, 1 for green, 2 for red and 3 for the reserved
  // byte. Byte 54 + 4 * 9 is therefore the blue of entry 9, and setting it to 254 turns
  // (85,85,255) into (85,85,254). The compression cases change the header field and leave the
  // stored bytes as they are. Bytes(12) is three rows of four bytes, enough for 8 or 7 pixels at 4
  // bits; those files keep make_bmp's own table, whose entry 0 is (238,238,238).
  const Case cases[] = {
      {"24 bits, even width", "ship.bmp", bitmap(8, 3, 24), {}},
      {"4 bits in the colour codes, top-down", "ship.bmp", bitmap(8, -3, 4), {}},
      {"a short table that agrees", "ship.bmp", bitmap(8, 3, 4, 5), {}},
      {"no colour table at all", "ship.bmp", bitmap(8, 3, 4, 0), {}},
      {"only colours count, not the reserved byte",
       "ship.bmp",
       changed(bitmap(8, 3, 4), [](Bytes* f) { (*f)[54 + 4 * 7 + 3] = 0xFF; }),
       {}},
      {"run-length encoded",
       "ship.bmp",
       changed(bitmap(8, 3, 4), [](Bytes* f) { norvane_test::put_u32(f, norvane_test::kBiCompression, 2); }),
       {"ship.bmp: compressed (biCompression 2): the header lists the encoded bytes as stored, not the pixels they "
        "stand for"}},
      {"any compression",
       "ship.bmp",
       changed(bitmap(8, 3, 24), [](Bytes* f) { norvane_test::put_u32(f, norvane_test::kBiCompression, 3); }),
       {"ship.bmp: compressed (biCompression 3): the header lists the encoded bytes as stored, not the pixels they "
        "stand for"}},
      {"odd width, 24 bits", "ship.bmp", bitmap(7, 3, 24), {"ship.bmp: odd width (7 pixels)" + kLastColumn}},
      {"odd width, 4 bits", "ship.bmp", bitmap(7, 3, 4), {"ship.bmp: odd width (7 pixels)" + kLastColumn}},
      {"one entry off the palette",
       "ship.bmp",
       changed(bitmap(8, 3, 4), [](Bytes* f) { (*f)[54 + 4 * 9] = 254; }),
       {table_text("ship.bmp", "entry 9 is (85,85,254), code 9 is (85,85,255)")}},
      {"only the last entry off the palette",
       "ship.bmp",
       changed(bitmap(8, 3, 4), [](Bytes* f) { (*f)[54 + 4 * 15 + 1] = 254; }),
       {table_text("ship.bmp", "entry 15 is (255,254,255), code 15 is (255,255,255)")}},
      {"a short table that does not agree",
       "ship.bmp",
       changed(bitmap(8, 3, 4, 5), [](Bytes* f) { (*f)[54 + 4 * 3 + 1] = 0; }),
       {table_text("ship.bmp", "entry 3 is (0,0,170), code 3 is (0,170,170)")}},
      {"an editor's own palette",
       "ship.bmp",
       norvane_test::make_bmp(8, 3, 4, Bytes(12), 16),
       {table_text("ship.bmp", "entry 0 is (238,238,238), code 0 is (0,0,0)")}},
      {"a digit first", "2fast.bmp", bitmap(8, 3, 24), {"2fast.bmp: the macro name \"2FAST" + kCodeRule}},
      {"every case at once, in order",
       "art/my-ship.bmp",
       changed(norvane_test::make_bmp(7, 3, 4, Bytes(12), 16),
               [](Bytes* f) { norvane_test::put_u32(f, norvane_test::kBiCompression, 2); }),
       {"art/my-ship.bmp: compressed (biCompression 2): the header lists the encoded bytes as stored, not the "
        "pixels they stand for",
        "art/my-ship.bmp: odd width (7 pixels)" + kLastColumn,
        table_text("art/my-ship.bmp", "entry 0 is (238,238,238), code 0 is (0,0,0)"),
        "art/my-ship.bmp: the macro name \"MY-SHIP" + kCodeRule}},
  };
  // Whole lists are compared, so the order of the warnings counts too.
  for (const Case& c : cases) {
    EXPECT_EQ(warnings_of_bitmap(c.file, c.name), c.warnings) << c.what;
  }
}

// The macro the converter would give the header when run on the file's bare
// name in its own folder.
TEST(DrawingWarnings, BitmapNamesWarnWhenTheirMacroIsNotACIdentifier) {
  struct Case {
    std::string name;
    const char* macro;  ///< The macro warned of; none when null.
  };
  // The macro is the bare name up to its first ".", with ASCII letters in upper case:
  // "my-ship.bmp" gives "MY-SHIP", and ".bmp" gives an empty name, which is no identifier either.
  // Letters outside ASCII stay as they are. A backslash separates folders on Windows, but
  // elsewhere it is part of the name and so ends up in the macro.
  const Case cases[] = {
      {"ship.bmp", nullptr},
      {"ship", nullptr},
      {"_ship_2.v1.bmp", nullptr},
      {"../art/ship.bmp", nullptr},
      // Cut at the bare name's first ".", not at the folder's.
      {"art.v2/ship.bmp", nullptr},
      {"2fast.bmp", "2FAST"},
      {"my-ship.bmp", "MY-SHIP"},
      {"my ship.bmp", "MY SHIP"},
      {"art/2fast.bmp", "2FAST"},
      {".bmp", ""},
      {"шип.bmp", "шип"},
#ifdef _WIN32
      {"art\\2fast.bmp", "2FAST"},
#else
      {"art\\ship.bmp", "ART\\SHIP"},
#endif
  };
  // Even width, 24 bits and no compression raise no warning of their own, so what remains comes
  // from the name.
  const Bytes file = bitmap(8, 3, 24);
  for (const Case& c : cases) {
    Warnings expected;
    // Null means that no warning is expected, while an empty string stands for a warning about an
    // empty macro, so the test is for null and not for length.
    if (c.macro != nullptr) {
      expected.push_back(c.name + ": the macro name \"" + c.macro +
                         "\" is not a C identifier (ASCII letters, digits and underscores, not starting with a digit)");
    }
    EXPECT_EQ(warnings_of_bitmap(file, c.name), expected) << c.name;
  }
}

// A header's own macro decides, whatever the header's file is called; the
// other cases are the bitmap's and a header cannot show them.
TEST(DrawingWarnings, HeadersWarnOnlyOfTheirOwnMacro) {
  struct Case {
    std::string name;
    std::string opening;
    Warnings warnings;
  };
  const std::string kRule =
      "\" is not a C identifier (ASCII letters, digits and underscores, not starting with a digit)";
  // The parser takes whatever stands between "#define " and " { \" as the name, so spaces, slashes
  // and even nothing at all parse and are left for the warning to catch. In the last case the two
  // fixed parts meet and the name is empty.
  const Case cases[] = {
      {"pic.h", "#define PIC { \\", {}},
      {"2fast.h", "#define FAST { \\", {}},
      {"my_ship.h", "#define my_ship { \\", {}},
      {"pic.h", "#define 2FAST { \\", {"pic.h: the macro name \"2FAST" + kRule}},
      {"pic.h", "#define MY SHIP { \\", {"pic.h: the macro name \"MY SHIP" + kRule}},
      {"art/ship.h", "#define ART/SHIP { \\", {"art/ship.h: the macro name \"ART/SHIP" + kRule}},
      {"pic.h", "#define  { \\", {"pic.h: the macro name \"" + kRule}},
  };
  for (const Case& c : cases) {
    Drawing drawing;
    norvane::Failure failure;
    // A header shows no width, compression or colour table: only its macro counts.
    ASSERT_TRUE(draw_header_text(c.opening + "\r\n0x12, \\\r\n}\r\n", c.name, DrawOptions(), &drawing, &failure))
        << failure.text;
    // The text drawn above has one row of one constant, two pixels, because a header without
    // constants would be refused before the warnings are asked for.
    EXPECT_EQ(drawing_warnings(drawing), c.warnings) << c.opening;
  }
}

}  // namespace
}  // namespace norvane_preview
