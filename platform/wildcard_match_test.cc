/*
 * Runs a table of patterns and names through wildcard_match, among them empty names, back-tracking
 * and characters that other pattern languages treat as special.
 */
#include "platform/wildcard_match.h"

#include <gtest/gtest.h>

namespace norvane {
namespace {

TEST(WildcardMatchTest, OnlyStarAndQuestionMarkAreSpecial) {
  struct Case {
    std::string pattern;
    std::string name;
    bool matches;
  };
  // For `**x` on `abx`, the second star becomes the back-track point and takes `ab`.
  const Case cases[] = {
      {"*.bmp", "ship.bmp", true},   {"*.bmp", "ship.bmpx", false}, {"sh?p*", "ship.bmp", true},
      {"sh?p*", "shp.bmp", false},   {"*", "", true},               {"?", "", false},
      {"a*b*c", "aXbYbZc", true},    {"a*b*c", "aXbYbZ", false},    {"[ab].bmp", "a.bmp", false},
      {"[ab].bmp", "[ab].bmp", true}, {"\\*", "\\x", true},         {"**x", "abx", true},
      {"*.BMP", "ship.bmp", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wildcard_match(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
  }
}

}  // namespace
}  // namespace norvane
