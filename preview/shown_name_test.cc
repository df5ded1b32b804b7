#include "preview/shown_name.h"

#include <gtest/gtest.h>

namespace norvane_preview {
namespace {

TEST(ShownName, PrintableTextStaysAndControlsAndBrokenUtf8AreEscaped) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {"sprites/ship 1.bmp", "sprites/ship 1.bmp"},
      {"C:\\art\\шип✓.h", "C:\\art\\шип✓.h"},
      {"\xF0\x9F\x9A\x80.bmp", "\xF0\x9F\x9A\x80.bmp"},  // U+1F680, four bytes
      {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
      {std::string("a\0b", 3), "a\\x00b"},
      // C1 controls, as UTF-8 and as lone Latin-1 bytes.
      {"\xC2\x9B" "31m", "\\xc2\\x9b31m"},
      {"\x9B" "31m", "\\x9b31m"},
      // Cut short, overlong, a surrogate, past U+10FFFF.
      {"\xE2\x96", "\\xe2\\x96"},
      {"\xC0\xAF", "\\xc0\\xaf"},
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},
      {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown_name(c.name), c.shown) << c.shown;
}

}  // namespace
}  // namespace norvane_preview
