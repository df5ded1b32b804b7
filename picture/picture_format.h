#ifndef NORVANE_PICTURE_PICTURE_FORMAT_H_
#define NORVANE_PICTURE_PICTURE_FORMAT_H_

#include <cstdint>
#include <string>

namespace norvane_picture {

/// The formats the decoder reads.
enum class PictureFormat { kUnknown, kPng, kJpeg, kGif, kBmp };

/// The names of the formats read, as texts list them: "PNG, JPEG, GIF and BMP".
extern const char kFormatsRead[];

/// The format that the first bytes of `bytes` (`size` of them) announce.
PictureFormat picture_format(const std::uint8_t* bytes, std::uint64_t size);

/// "PNG", "JPEG", "GIF" or "BMP"; "" for kUnknown.
const char* format_name(PictureFormat format);

/// The name of a picture format that is recognised by its first bytes but
/// not read here ("WebP", "TIFF", ...); "" when the bytes announce none.
std::string unread_format_name(const std::uint8_t* bytes, std::uint64_t size);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_PICTURE_FORMAT_H_
