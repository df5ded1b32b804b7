#ifndef NORVANE_PICTURE_JPEG_ENTROPY_CHECK_H_
#define NORVANE_PICTURE_JPEG_ENTROPY_CHECK_H_

#include <cstdint>

namespace norvane_picture {

/// What is wrong with the Huffman-coded data of the JPEG file `bytes`
/// (`size` of them, from SOI), or null: a scan whose data ends before the
/// last of the blocks its frame header sizes, which the decoder would make
/// up, and a frame without a scan. Each scan is walked code by code
/// without decoding a pixel, baseline and progressive, a refinement scan by
/// the coefficients that earlier scans made nonzero. A file it cannot follow (a table it lacks, a code no
/// table has) is left to the decoder to judge.
const char* jpeg_entropy_damage(const std::uint8_t* bytes, std::uint64_t size);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_JPEG_ENTROPY_CHECK_H_
