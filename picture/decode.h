#ifndef NORVANE_PICTURE_DECODE_H_
#define NORVANE_PICTURE_DECODE_H_

#include <cstdint>
#include <vector>

#include "picture/picture_error.h"
#include "picture/picture_format.h"

namespace norvane_picture {

/// The most pixels a picture may have: 8192 by 8192.
constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{1} << 26;

/// A decoded picture: red, green, blue and alpha bytes for each pixel, top row first.
struct DecodedPicture {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::vector<std::uint8_t> rgba;
  PictureFormat format = PictureFormat::kUnknown;
  std::uint64_t frames = 1;  ///< More than 1: an animation, of which `rgba` is the first frame.
};

/// Decodes the picture file `bytes` (`size` of them): PNG of every colour
/// type (16-bit channels rounded to 8), JPEG, GIF (its first frame) or BMP.
/// The format comes from the first bytes, the size from the file's header,
/// checked against `max_pixels` (at most kMaxPicturePixels) before any pixel
/// is decoded; a file that
/// ends early is refused rather than decoded with made-up pixels. Gamma and
/// colour profiles are ignored, so a stored value is the value decoded.
bool decode_picture(const std::uint8_t* bytes, std::uint64_t size, DecodedPicture* picture, PictureError* err,
                    std::uint64_t max_pixels = kMaxPicturePixels);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_DECODE_H_
