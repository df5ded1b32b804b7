/*
 * Checks identifiers and bare file names against fixed examples, some of which depend on the
 * host's separators.
 */
#include "names/c_identifier.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "names/bare_file_name.h"

namespace norvane {
namespace {

// The accented letter is two UTF-8 bytes, both above 127, so it fails like the hyphen and the
// space do.
TEST(CIdentifierTest, AsciiLettersDigitsAndUnderscoresWithNoDigitFirst) {
  const std::pair<std::string, bool> cases[] = {
      {"SHIP", true},  {"_X9", true},     {"a", true},         {"", false},
      {"9LIVES", false}, {"MY-SHIP", false}, {"CAF\xc3\xa9", false}, {"A B", false},
  };
  for (const auto& [name, identifier] : cases) EXPECT_EQ(is_c_identifier(name), identifier) << name;
}

TEST(BareFileNameTest, ThePartAfterTheLastSeparator) {
  EXPECT_EQ(bare_file_name("pics/art/ship.bmp"), "ship.bmp");
  EXPECT_EQ(bare_file_name("ship.bmp"), "ship.bmp");
  // Nothing follows the separator, so the name is empty rather than the folder's.
  EXPECT_EQ(bare_file_name("pics/"), "");
#ifdef _WIN32
  EXPECT_EQ(bare_file_name("C:ship.bmp"), "ship.bmp");
  EXPECT_EQ(bare_file_name("pics\\ship.bmp"), "ship.bmp");
#else
  // Here a backslash is an ordinary character of the name, so nothing is cut.
  EXPECT_EQ(bare_file_name("pics\\ship.bmp"), "pics\\ship.bmp");
#endif
}

}  // namespace
}  // namespace norvane
