#ifndef NORVANE_PICTURE_BMP_REWRITE_H_
#define NORVANE_PICTURE_BMP_REWRITE_H_

#include <cstdint>
#include <vector>

#include "messages/failure.h"

namespace norvane_picture {

/// The BMP file `bytes` (`size` of them, its size already checked against
/// the cap) rewritten, into `*out`, as a bitmap the decoder reads right,
/// where it is of a kind the decoder misreads or does not read: an OS/2
/// one (a 12-byte header, 3-byte colour table entries) with the 40-byte
/// header and 4-byte entries; a run-length encoded one (RLE8, RLE4)
/// decoded into 8-bit indices, pixels it skips on index 0. `*out` stays
/// empty for every other kind. False with the refusal for a run-length
/// encoded one that cannot be decoded.
bool rewrite_bmp(const std::uint8_t* bytes, std::uint64_t size, std::vector<std::uint8_t>* out, norvane::Failure* err);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_BMP_REWRITE_H_
