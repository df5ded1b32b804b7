/*
 * Checks parse_header on literal texts, without touching a file. One test takes a well-formed
 * header and compares the bytes and the row shape; the other runs a table of malformed ones and
 * compares each whole message, so a change of wording or line number in the parser shows up here.
 */
#include "view/header_parser.h"

#include <gtest/gtest.h>

namespace norvane_view {
namespace {

TEST(HeaderParser, ReadsTheConvertersFormatWithEitherLineEnd) {
  for (const char* end : {"\n", "\r\n"}) {
    const std::string e = end;
    const std::string text = "#define SPRITES/HERO { \\" + e + "0xAA, 0x0F, \\" + e + "0x10, 0xFF, \\" + e + "}" + e;
    ListedRows rows;
    std::string err;
    ASSERT_TRUE(parse_header(text, "h.h", &rows, &err)) << err;
    EXPECT_EQ(rows.row_bytes, 2u);
    EXPECT_EQ(rows.rows, 2u);
    EXPECT_EQ(rows.bytes, (std::vector<std::uint8_t>{0xAA, 0x0F, 0x10, 0xFF}));
  }
}

TEST(HeaderParser, RefusesAnythingElseNamingTheLineAndWhatWasExpected) {
  const std::string opening = "h.h:1: expected the opening line \"#define NAME { \\\"";
  const std::string row_or_closing =
      "expected a row line of \"0xHH, \" constants ending in a backslash, or the closing line \"}\"";
  // A missing line is reported by the number it would have had: two lines and no closing one give
  // "h.h:3".
  struct Case {
    const char* text;
    std::string message;
  };
  // Each text breaks one rule of the format. In "0x01, 0x02 \" the second constant lacks its
  // comma, leaving six characters where parse_row needs seven.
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
    ListedRows rows;
    std::string err;
    EXPECT_FALSE(parse_header(c.text, "h.h", &rows, &err)) << c.text;
    EXPECT_EQ(err, c.message) << c.text;
  }
}

}  // namespace
}  // namespace norvane_view
