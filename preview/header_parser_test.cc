/*
 * Feeds header texts to parse_header through a string stream and checks the rows it returns or the
 * exact refusal with its line number. One test covers the accepted format, one the departures from
 * it, and one the size limit at scale 64, where inputs sit exactly on the limit or just past it.
 */
#include "preview/header_parser.h"

#include <gtest/gtest.h>

#include <sstream>

namespace norvane_preview {
namespace {

// The name is fixed as "h.h", which is why the expected messages start with it.
bool parse(const std::string& text, HeaderRows* rows, norvane::Failure* failure, std::uint64_t scale = 1) {
  std::istringstream in(text);
  return parse_header(in, "h.h", scale, rows, failure);
}

// A header of `rows` row lines of `constants` constants each, then `tail`.
std::string header_text(std::uint64_t constants, std::uint64_t rows, const std::string& end,
                        const std::string& tail) {
  // The row is built once and repeated. With no constants it is a lone backslash, which still
  // parses as a row line.
  std::string row;
  for (std::uint64_t i = 0; i < constants; ++i) row += "0x5A, ";
  std::string text = "#define P { \\" + end;
  for (std::uint64_t i = 0; i < rows; ++i) text += row + "\\" + end;
  return text + tail;
}

TEST(HeaderParser, ReadsTheConvertersFormatWithEitherLineEnd) {
  for (const char* end : {"\n", "\r\n"}) {
    const std::string e = end;
    // The name holds a slash to show that the parser does not ask for a C identifier.
    const std::string text = "#define SPRITES/HERO { \\" + e + "0xAA, 0x0F, \\" + e + "0x10, 0xFF, \\" + e + "}" + e;
    HeaderRows rows;
    norvane::Failure failure;
    ASSERT_TRUE(parse(text, &rows, &failure)) << failure.text;
    EXPECT_EQ(rows.row_bytes, 2u);
    EXPECT_EQ(rows.rows, 2u);
    // Rows are stored one after another without gaps, so row 1 starts at index row_bytes.
    EXPECT_EQ(rows.bytes, (std::vector<std::uint8_t>{0xAA, 0x0F, 0x10, 0xFF}));
  }
}

TEST(HeaderParser, RefusesAnythingElseNamingTheLineAndWhatWasExpected) {
  const std::string opening = "h.h:1: expected the opening line \"#define NAME { \\\"";
  const std::string row_or_closing =
      "expected a row line of \"0xHH, \" constants ending in a backslash, or the closing line \"}\"";
  struct Case {
    std::string text;
    std::string message;
  };
  // Each text departs from the format in one place, such as lower-case hex digits or a blank after
  // the backslash. When the closing line is missing, the number is one past the last line read:
  // two lines give 3.
  const Case cases[] = {
      {"", opening},
      {"hello, world\n", opening},
      {"#define P {\\\n}\n", opening},
      {"#define P { \\\n0x01, 0x02, \\\n0x03, \\\n}\n", "h.h:3: expected 2 constants as on line 2, not 1"},
      {"#define P { \\\n0x01, \\\n", "h.h:3: expected the closing line \"}\""},
      {"#define P { \\\n0x0a, \\\n}\n", "h.h:2: " + row_or_closing},
      {"#define P { \\\n0x01, 0x02 \\\n}\n", "h.h:2: " + row_or_closing},
      {"#define P { \\\n0x01,\\\n}\n", "h.h:2: " + row_or_closing},
      {"#define P { \\\n0x01, \\ \n}\n", "h.h:2: " + row_or_closing},
      {"#define P { \\\n0x01, \\\n}\nint x;\n", "h.h:4: expected the end of the file after the closing line"},
      {"#define P { \\\n0x01, \\\n}", "h.h:3: expected a line end after the closing line"},
  };
  for (const Case& c : cases) {
    HeaderRows rows;
    norvane::Failure failure;
    EXPECT_FALSE(parse(c.text, &rows, &failure)) << c.text;
    EXPECT_EQ(failure.text, c.message) << c.text;
    EXPECT_EQ(failure.kind, norvane::FailureKind::kRefused) << c.text;
  }
}

// At scale 64 a picture may have 2^28 / 64^2 = 65536 pixels.
TEST(HeaderParser, RefusesAPictureOverTheLimitAsSoonAsItShows) {
  struct Case {
    std::uint64_t constants, rows;
    std::string end;
    bool accepted;
    std::string message;
  };
  // 65536 pixels are 32768 constants of six characters, which makes 196608, plus the backslash and
  // a CR: 196610.
  const std::string too_long =
      "h.h:2: expected a row line of at most 196610 characters: a longer one holds more than 2^28 pixels at scale 64";
  // 32 constants are 64 pixels, and 64 * 1024 is exactly 65536. One row of 32768 constants with CR
  // LF fills the line limit to the last character. Two rows of 16385 come to 32770 * 2 = 65540,
  // four pixels too many.
  const Case cases[] = {
      {32, 1024, "\n", true, ""},
      {32768, 1, "\r\n", true, ""},
      // The rows after the one that goes over, and the junk after them, are never read.
      {32, 1025, "\n", false, "h.h:1026: picture too large: 64 by 1025 pixels at scale 64 is more than 2^28 pixels"},
      {16385, 2, "\n", false, "h.h:3: picture too large: 32770 by 2 pixels at scale 64 is more than 2^28 pixels"},
      // A line longer than any row that fits is refused before it ends.
      {32769, 1, "\n", false, too_long},
      // Rows of no constants are no picture, however many follow: refused at the first.
      {0, 3, "\n", false, "h.h:2: empty picture: the first row line lists no constants, and every row lists as many"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.constants) + " by " + std::to_string(c.rows));
    // Refused inputs end in junk that would draw a different message if the parser reached it.
    const std::string tail = c.accepted ? "}" + c.end : "0x01, junk \\\n";
    HeaderRows rows;
    norvane::Failure failure;
    EXPECT_EQ(parse(header_text(c.constants, c.rows, c.end, tail), &rows, &failure, 64), c.accepted) << failure.text;
    EXPECT_EQ(failure.text, c.message);
    if (c.accepted) {
      EXPECT_EQ(rows.bytes.size(), c.constants * c.rows);
    }
  }
  // Without a line end at all, the line stops being read at the limit too.
  HeaderRows rows;
  norvane::Failure failure;
  // The zeros are no valid row either, but the length is checked while the line is being read, so
  // that message wins.
  EXPECT_FALSE(parse("#define P { \\\n" + std::string(300000, '0'), &rows, &failure, 64));
  EXPECT_EQ(failure.text, too_long);
}

}  // namespace
}  // namespace norvane_preview
