#include "view/png_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/png_decoder.h"

namespace norvane_view {
namespace {

using norvane_preview::Image;

// stb's own choice of filter sums a filtered row's bytes as signed bytes in
// an int. Black and grey by turns (0 and 170, which is -86 as a signed byte)
// take the sum for the "sub" filter past 2^31 once a row holds 8.4 million
// pixels. A row of 2^24 pixels shows that to UndefinedBehaviorSanitizer at a
// fraction of the cost of the cap's widest row (2^28 pixels: some 2.4 GB and
// 40 s under the sanitizers); a few rows check the filter across rows.
TEST(PngOutput, EncodesRowsPastTheEncodersOwnFilterSums) {
  struct Case {
    std::uint64_t width, height;
  };
  for (const Case& c : {Case{std::uint64_t{1} << 24, 1}, Case{7, 5}}) {
    SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
    Image image;
    image.width = c.width;
    image.height = c.height;
    image.rgb.resize(3 * c.width * c.height);
    for (std::size_t i = 0; i < image.rgb.size(); ++i) {
      image.rgb[i] = (i / 3 + i / (3 * c.width)) % 2 == 0 ? 0 : 170;
    }
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(encode_png(image, &png));
    Image decoded;
    ASSERT_TRUE(decode_png_data(png.data(), png.size(), &decoded));
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
    EXPECT_TRUE(decoded.rgb == image.rgb);
  }
}

}  // namespace
}  // namespace norvane_view
