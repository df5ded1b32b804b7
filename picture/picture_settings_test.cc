/*
 * Checks how settings text becomes PrepareOptions: which values are taken, and that a refusal
 * names the first bad setting. The later tests hold the library's tables of colour modes and scale
 * filters against the lists in the CMake header rule, read from the source tree through
 * NORVANE_SOURCE_DIR. A name added on one side alone therefore fails here.
 */
#include "picture/picture_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "picture/colour_mode.h"

namespace norvane_picture {
namespace {

PictureSettingsText text_of(const char* colours, const char* background, const char* bits, const char* size = "",
                            const char* filter = "box") {
  PictureSettingsText text;
  text.colours = colours;
  text.background = background;
  text.bits = bits;
  text.size = size;
  text.filter = filter;
  return text;
}

TEST(PictureSettings, TakesEveryModeOfTheTableAndBothBitCounts) {
  for (const ColourModeEntry& entry : colour_modes()) {
    for (const char* bits : {"24", "4"}) {
      PrepareOptions options;
      PictureSetting refused;
      ASSERT_TRUE(parse_picture_settings(text_of(entry.name, "#0aFf80", bits), &options, &refused)) << entry.name;
      EXPECT_EQ(options.colours, entry.mode);
      EXPECT_STREQ(colour_mode_name(options.colours), entry.name);
      // The background mixes cases on purpose: 0a is 10, Ff is 255 and 80 is 128.
      EXPECT_TRUE(options.background == (norvane::Rgb{10, 255, 128}));
      EXPECT_EQ(options.bits, std::string(bits) == "4" ? 4u : 24u);
    }
  }
  // The default texts must themselves be accepted, and "keep" must stay the first entry of the
  // mode table for this to pass.
  PrepareOptions defaults;
  PictureSetting refused;
  ASSERT_TRUE(parse_picture_settings(PictureSettingsText(), &defaults, &refused));
  EXPECT_EQ(defaults.colours, colour_modes().front().mode);
  EXPECT_TRUE(defaults.background == (norvane::Rgb{0, 0, 0}));
  EXPECT_EQ(defaults.bits, 24u);
}

// The size, the filter and the orientation reach the options; an empty
// size is the picture's own, whatever the options held.
TEST(PictureSettings, TakesTheSizeFilterAndOrientation) {
  PrepareOptions options;
  // Stale sizes that the parse must overwrite: "32x" gives width 32 and height 0, the side left
  // open.
  options.width = 7;
  options.height = 9;
  PictureSetting refused;
  PictureSettingsText text = text_of("keep", "#000000", "24", "32x", "nearest");
  text.keep_orientation = true;
  ASSERT_TRUE(parse_picture_settings(text, &options, &refused));
  EXPECT_EQ(options.width, 32u);
  EXPECT_EQ(options.height, 0u);
  EXPECT_EQ(options.filter, ScaleFilter::kNearest);
  EXPECT_FALSE(options.turn_upright);
  // The same options go in again, so the width of 32, the nearest filter and the kept orientation
  // of the first parse must all be replaced.
  ASSERT_TRUE(parse_picture_settings(text_of("keep", "#000000", "24", "", "box"), &options, &refused));
  EXPECT_EQ(options.width, 0u);
  EXPECT_EQ(options.height, 0u);
  EXPECT_EQ(options.filter, ScaleFilter::kBox);
  EXPECT_TRUE(options.turn_upright);
}

// The first refused setting is named, and the options are left as they were.
TEST(PictureSettings, NamesTheFirstRefusedAndChangesNothing) {
  struct Case {
    PictureSettingsText text;
    PictureSetting refused;
  };
  // The third row has bad colours, background and bits together and expects colours, which proves
  // the order of the checks. Others are near misses: a capital letter, five hex digits, a missing
  // #, a leading zero, a zero width, an "x" with no number.
  const Case cases[] = {
      {text_of("Keep", "#000000", "24"), PictureSetting::kColours},
      {text_of("", "#000000", "24"), PictureSetting::kColours},
      {text_of("nearest ", "red", "8"), PictureSetting::kColours},
      {text_of("keep", "#00000", "8"), PictureSetting::kBackground},
      {text_of("keep", "000000", "24"), PictureSetting::kBackground},
      {text_of("keep", "#000000", "024"), PictureSetting::kBits},
      {text_of("keep", "#000000", ""), PictureSetting::kBits},
      {text_of("keep", "#000000", "24", "0x24"), PictureSetting::kSize},
      {text_of("keep", "#000000", "24", "32"), PictureSetting::kSize},
      {text_of("keep", "#000000", "24", "x"), PictureSetting::kSize},
      {text_of("keep", "#000000", "24", "32x24", "bilinear"), PictureSetting::kFilter},
      {text_of("keep", "#000000", "24", "", "Box"), PictureSetting::kFilter},
  };
  for (const Case& c : cases) {
    PrepareOptions options;
    // Values unlike those in the texts, so that a partial write would show: the filter rows fail
    // only after colours, background, bits and size have been parsed.
    options.colours = ColourMode::kOrdered;
    options.bits = 4;
    options.background = {1, 2, 3};
    PictureSetting refused = PictureSetting::kBits;
    EXPECT_FALSE(parse_picture_settings(c.text, &options, &refused)) << c.text.colours << c.text.bits;
    EXPECT_EQ(refused, c.refused) << c.text.colours << " " << c.text.background << " " << c.text.bits;
    EXPECT_EQ(options.colours, ColourMode::kOrdered);
    EXPECT_EQ(options.bits, 4u);
    EXPECT_TRUE(options.background == (norvane::Rgb{1, 2, 3}));
  }
}

// Each mode is named once and has its words for the usage and the page.
TEST(ColourModes, EachNameLeadsToItsOwnMode) {
  for (const ColourModeEntry& entry : colour_modes()) {
    ColourMode mode;
    // The lookup gives one mode for a name, so two entries sharing a name but not a mode cannot
    // both pass.
    ASSERT_TRUE(colour_mode_from_name(entry.name, &mode));
    EXPECT_EQ(mode, entry.mode) << entry.name;
    EXPECT_NE(std::string(entry.usage), "") << entry.name;
    EXPECT_NE(std::string(entry.title), "") << entry.name;
  }
}

// The CMake header rule checks COLOURS when a project is configured, from a
// list of its own; it must be the table's.
TEST(ColourModes, AreTheHeaderRulesList) {
  std::ifstream in(NORVANE_SOURCE_DIR "/cmake/NorvaneAddHeader.cmake");
  // The extra parentheses around the first iterator keep this from being read as the declaration
  // of a function.
  const std::string rule((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string start = "  set(modes ";
  // The marker must match the rule's text exactly, its two leading spaces included. A file that
  // cannot be opened reads as empty, so it too ends at the assertion below.
  const std::size_t at = rule.find(start);
  ASSERT_NE(at, std::string::npos);
  const std::size_t end = rule.find(')', at);
  // Takes what lies between the marker and the next closing parenthesis: "  set(modes a b)" leaves
  // "a b", which the stream then splits at white space.
  std::istringstream listed(rule.substr(at + start.size(), end - at - start.size()));
  std::string table;
  for (const ColourModeEntry& entry : colour_modes()) table += std::string(entry.name) + " ";
  std::string rules;
  // Built like the table's string, with a space after each name, so the comparison covers the
  // order of the names as well as the names.
  for (std::string name; listed >> name;) rules += name + " ";
  EXPECT_EQ(rules, table);
}

// The header rule checks FILTER from a list of its own, as it does COLOURS.
TEST(ScaleFilters, AreTheHeaderRulesList) {
  std::ifstream in(NORVANE_SOURCE_DIR "/cmake/NorvaneAddHeader.cmake");
  const std::string rule((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string start = "  set(filters ";
  const std::size_t at = rule.find(start);
  ASSERT_NE(at, std::string::npos);
  std::istringstream listed(rule.substr(at + start.size(), rule.find(')', at) - at - start.size()));
  std::string rules;
  for (std::string name; listed >> name;) {
    ScaleFilter filter;
    EXPECT_TRUE(scale_filter_from_name(name, &filter)) << name;
    // Joined the way kScaleFilterNames is worded: names a and b give "a or b", so the order counts
    // here too.
    rules += (rules.empty() ? "" : " or ") + name;
  }
  EXPECT_EQ(rules, kScaleFilterNames);
}

}  // namespace
}  // namespace norvane_picture
