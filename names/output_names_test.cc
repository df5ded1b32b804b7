/*
 * Checks how output names are cut from an argument and how a picture's name becomes a bitmap's.
 * The two cut at different dots, the first and the last, and the cases with several dots hold them
 * to that.
 */
#include "names/output_names.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace norvane {
namespace {

struct NameCase {
  std::string argument;
  std::string file_name;
  std::string macro_name;
};

// Separators do not shield a dot: in "./hero.bmp" the first one is at position 0, so the cut name
// is empty, leaving ".h" and an empty macro name.
TEST(OutputNamesTest, CutAtTheFirstDotAndUpperCased) {
  const NameCase cases[] = {
      {"ship.bmp", "ship.h", "SHIP"},
      {"Ship.BMP", "Ship.h", "SHIP"},
      {"art.old.bmp", "art.h", "ART"},
      {"sprites/hero.bmp", "sprites/hero.h", "SPRITES/HERO"},
      {"sprites\\hero.bmp", "sprites\\hero.h", "SPRITES\\HERO"},
      {"C:\\pics\\logo.bmp", "C:\\pics\\logo.h", "C:\\PICS\\LOGO"},
      {"./hero.bmp", ".h", ""},
      {"..\\pics\\hero.bmp", ".h", ""},
      {"my.dir/pic.bmp", "my.h", "MY"},
      {"image", "image.h", "IMAGE"},
      {"pic2_x-y.bmp", "pic2_x-y.h", "PIC2_X-Y"},
      // Bytes above 127 (UTF-8 "é") and punctuation stay as they are.
      {"caf\xc3\xa9.bmp", "caf\xc3\xa9.h", "CAF\xc3\xa9"},
      {"a{b}~z@.bmp", "a{b}~z@.h", "A{B}~Z@"},
  };
  for (const NameCase& c : cases) {
    const OutputNames names = derive_output_names(c.argument);
    EXPECT_EQ(names.file_name, c.file_name) << c.argument;
    EXPECT_EQ(names.macro_name, c.macro_name) << c.argument;
  }
}

// At 300 characters, a fixed-size name buffer of 256 bytes would show up here as a shortened name.
TEST(OutputNamesTest, LongNamesAreKeptWhole) {
  const std::string cut(300, 'a');
  const OutputNames names = derive_output_names(cut + ".bmp");
  EXPECT_EQ(names.file_name, cut + ".h");
  EXPECT_EQ(names.macro_name, std::string(300, 'A'));
}

// A lone trailing dot counts as an extension, so "art." gives "art.bmp" with one dot, not two.
TEST(OutputNamesTest, PictureBitmapNameReplacesTheLastExtension) {
  const std::pair<std::string, std::string> cases[] = {
      {"art.png", "art.bmp"}, {"art.v2.jpeg", "art.v2.bmp"}, {"art", "art.bmp"},
      {"art.", "art.bmp"},    {".png", ".bmp"},              {"caf\xc3\xa9.gif", "caf\xc3\xa9.bmp"},
  };
  for (const auto& [picture, bitmap] : cases) EXPECT_EQ(picture_bitmap_name(picture), bitmap) << picture;
}

}  // namespace
}  // namespace norvane
