#ifndef NORVANE_PICTURE_PNG_DECODE_H_
#define NORVANE_PICTURE_PNG_DECODE_H_

#include <cstdint>

#include "picture/decode.h"
#include "messages/failure.h"

namespace norvane_picture {

/// Decodes the PNG file `bytes` (`size` of them, from its signature), of a
/// size already checked against the cap: every colour type and depth,
/// interlaced or not, palette and colour-key transparency, 16-bit channels
/// rounded to 8, the orientation its eXIf chunk gives. Refused as damaged:
/// a chunk read whose CRC does not match, image data that inflates to more
/// or less than the header's size needs (inflating never past it), and a
/// zlib stream whose Adler-32 does not match.
bool decode_png(const std::uint8_t* bytes, std::uint64_t size, DecodedPicture* picture, norvane::Failure* err);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_PNG_DECODE_H_
