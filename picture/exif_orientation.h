#ifndef NORVANE_PICTURE_EXIF_ORIENTATION_H_
#define NORVANE_PICTURE_EXIF_ORIENTATION_H_

#include <cstdint>

#include "picture/decode.h"

namespace norvane_picture {

/// The orientation (1 to 8) that Exif data in TIFF form (`size` bytes from
/// its byte-order mark, as a PNG's eXIf chunk or a JPEG's APP1 after
/// "Exif\0\0" holds it) gives its first image; 1, as stored, where it gives
/// none or one out of range.
unsigned exif_orientation(const std::uint8_t* tiff, std::uint64_t size);

/// `picture` turned upright from its `orientation` (2 to 8 mirror or turn
/// it; width and height swap for 5 to 8), which becomes 1. False, the
/// picture as it was, when the memory for the turned copy cannot be had.
bool turn_upright(DecodedPicture* picture);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_EXIF_ORIENTATION_H_
