#ifndef NORVANE_PICTURE_CHECKSUMS_H_
#define NORVANE_PICTURE_CHECKSUMS_H_

#include <cstdint>

namespace norvane_picture {

/// The CRC-32 (polynomial 0xEDB88320) of `size` bytes, as PNG chunks carry it.
std::uint32_t crc32(const std::uint8_t* bytes, std::uint64_t size);

/// The Adler-32 of `size` bytes, as a zlib stream ends with it.
std::uint32_t adler32(const std::uint8_t* bytes, std::uint64_t size);

/// The Adler-32 `adler` of some bytes, carried on over `size` more.
std::uint32_t adler32_update(std::uint32_t adler, const std::uint8_t* bytes, std::uint64_t size);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_CHECKSUMS_H_
