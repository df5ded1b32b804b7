#ifndef NORVANE_PICTURE_PICTURE_MESSAGES_H_
#define NORVANE_PICTURE_PICTURE_MESSAGES_H_

#include <cstdint>
#include <string>

namespace norvane_picture {

/// The picture library's refusals that more than one step, or front end,
/// gives: each one line naming no file.

/// When the bitmap made of a picture cannot be held.
constexpr char kNoBitmapMemory[] = "not enough memory to make the bitmap";
/// When a front end cannot hold a picture file's bytes to hand them over.
constexpr char kNoMemoryToReadPicture[] = "not enough memory to read the picture";
/// A picture file over kMaxPictureFileBytes.
constexpr char kPictureFileOverCap[] = "a file of 2 GiB or more, over the size cap of the files read";
/// When the decoder runs out of memory.
constexpr char kNoDecodeMemory[] = "not enough memory to decode the picture";

/// "the size cap of N pixels", with " (8192 by 8192)" when N is the library's own.
std::string size_cap_text(std::uint64_t max_pixels);

/// "W by H pixels, over " the size cap of `max_pixels`.
std::string too_large_text(std::uint64_t width, std::uint64_t height, std::uint64_t max_pixels);

/// "an empty picture: W by H pixels".
std::string empty_picture_text(std::uint64_t width, std::uint64_t height);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_PICTURE_MESSAGES_H_
