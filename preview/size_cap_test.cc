/*
 * Runs check_picture_size over a table of sizes and compares both its result and the exact failure
 * text.
 */
#include "preview/size_cap.h"

#include <gtest/gtest.h>

namespace norvane_preview {
namespace {

// The cases sit on both sides of the cap: 2^14 by 2^14 is exactly 2^28 and passes, while two more
// columns are refused. The last case would multiply to 2^63, and its scale of 64 would then wrap
// the product to 0, which looks small enough.
TEST(SizeCap, RefusesEmptyAndAbsurdPicturesWithoutWrapping) {
  struct Case {
    std::uint64_t width, height, scale;
    std::string problem;  // "" when the picture is fine
  };
  const std::uint64_t big = std::uint64_t{1} << 31;
  const Case cases[] = {
      {2, 0, 1, "p: empty picture: there are no rows"},
      {0, 5, 1, "p: empty picture: the rows hold no pixels"},
      {1 << 14, 1 << 14, 1, ""},
      {(1 << 14) + 2, 1 << 14, 1, "p: picture too large: 16386 by 16384 pixels at scale 1 is more than 2^28 pixels"},
      {1 << 8, 1 << 8, 64, ""},
      {1 << 8, (1 << 8) + 1, 64, "p: picture too large: 256 by 257 pixels at scale 64 is more than 2^28 pixels"},
      // Products that would wrap in 64 bits are caught before they are formed.
      {big, big, 1, "p: picture too large: 2147483648 by 2147483648 pixels at scale 1 is more than 2^28 pixels"},
      {std::uint64_t{1} << 33, 1 << 30, 64,
       "p: picture too large: 8589934592 by 1073741824 pixels at scale 64 is more than 2^28 pixels"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so that the text of an earlier refusal cannot carry over.
    norvane::Failure failure;
    EXPECT_EQ(check_picture_size("p", c.width, c.height, c.scale, &failure), c.problem.empty());
    EXPECT_EQ(failure.text, c.problem) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace norvane_preview
