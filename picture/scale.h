#ifndef NORVANE_PICTURE_SCALE_H_
#define NORVANE_PICTURE_SCALE_H_

#include <cstdint>
#include <string>
#include <vector>

namespace norvane_picture {

/// How a picture is scaled to another size.
enum class ScaleFilter {
  kBox,      ///< Each pixel the mean, in linear light, of the source it covers.
  kNearest,  ///< Each pixel the source pixel under its centre: whole blocks.
};

/// The filters' names, as options give them: "box or nearest".
extern const char kScaleFilterNames[];

/// The filter named `name` ("box", "nearest"); false when it names none.
bool scale_filter_from_name(const std::string& name, ScaleFilter* filter);

/// The name of `filter`, as scale_filter_from_name takes it.
const char* scale_filter_name(ScaleFilter filter);

/// The size "WxH", "Wx" or "xH" in `text` (decimal, each given side 1 to
/// 2^32): `*width` or `*height` 0 for the side left out; false when it is
/// not that.
bool size_from_text(const std::string& text, std::uint64_t* width, std::uint64_t* height);

/// The size a `width` by `height` picture is scaled to when `want_width` by
/// `want_height` is asked for: a side asked as 0 follows the other, keeping
/// the aspect ratio (rounded to the nearest, at least 1); both 0, the
/// picture's own. Sides asked are at most 2^32.
void scaled_size(std::uint64_t width, std::uint64_t height, std::uint64_t want_width, std::uint64_t want_height,
                 std::uint64_t* to_width, std::uint64_t* to_height);

/// The `width` by `height` RGB pixels `rgb` (top row first) scaled to
/// `to_width` by `to_height` with `filter`. Integer arithmetic: a flat
/// colour stays exactly that colour. All sides at least 1, each picture
/// within the size cap.
std::vector<std::uint8_t> scale_rgb(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height,
                                    std::uint64_t to_width, std::uint64_t to_height, ScaleFilter filter);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_SCALE_H_
