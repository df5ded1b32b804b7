#ifndef NORVANE_PICTURE_DECODE_H_
#define NORVANE_PICTURE_DECODE_H_

#include <cstdint>
#include <memory>

#include "messages/failure.h"
#include "picture/picture_format.h"

namespace norvane_picture {

/// The most pixels a picture may have: 8192 by 8192.
constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{1} << 26;
/// The largest picture file read: the decoder counts bytes in an int.
constexpr std::uint64_t kMaxPictureFileBytes = 0x7FFFFFFF;

/// Whether a picture `width` by `height` is over `max_pixels`; no product wraps.
constexpr bool over_size_cap(std::uint64_t width, std::uint64_t height, std::uint64_t max_pixels) {
  return width > max_pixels || height > max_pixels || (width != 0 && height > max_pixels / width);
}

/// A decoded picture: `channels` bytes for each pixel, top row first: red,
/// green, blue and, with 4, alpha. The decoder's own buffer, not copied.
struct DecodedPicture {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  unsigned channels = 4;  ///< 3 where the file has no alpha.
  std::shared_ptr<std::uint8_t> pixels;
  PictureFormat format = PictureFormat::kUnknown;
  std::uint64_t frames = 1;  ///< More than 1: an animation, of which `pixels` is the first frame.
  unsigned orientation = 1;  ///< As Exif numbers it: 1 upright, 2 to 8 mirrored or turned as stored.
};

/// The most scans a progressive JPEG may have: each takes a pass over the
/// whole picture's coefficients.
constexpr std::uint64_t kMaxJpegScans = 100;

/// Decodes the picture file `bytes` (`size` of them): PNG of every colour
/// type (16-bit channels rounded to 8), JPEG, GIF (its first frame) or BMP;
/// a file that can hold alpha gives 4 channels, one that cannot 3.
/// The format comes from the first bytes, the size from the file's header,
/// checked against `max_pixels` (at most kMaxPicturePixels) before any pixel
/// is decoded; a file that
/// ends early is refused rather than decoded with made-up pixels. Gamma and
/// colour profiles are ignored, so a stored value is the value decoded.
/// With `turn`, a picture whose Exif orientation (a JPEG's APP1, a PNG's
/// eXIf) says it is stored turned or mirrored comes upright; without, as
/// stored, with `orientation` saying how.
bool decode_picture(const std::uint8_t* bytes, std::uint64_t size, DecodedPicture* picture, norvane::Failure* err,
                    std::uint64_t max_pixels = kMaxPicturePixels, bool turn = true);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_DECODE_H_
