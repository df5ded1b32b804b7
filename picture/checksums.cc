#include "picture/checksums.h"

namespace norvane_picture {

namespace {

// Four tables, so that four bytes are taken a step: entry[k][n] is the CRC
// of n followed by k zero bytes.
struct CrcTable {
  std::uint32_t entry[4][256];
  CrcTable() {
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entry[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n) {
      for (int k = 1; k < 4; ++k) entry[k][n] = entry[0][entry[k - 1][n] & 0xFF] ^ (entry[k - 1][n] >> 8);
    }
  }
};

}  // namespace

std::uint32_t crc32(const std::uint8_t* bytes, std::uint64_t size) {
  static const CrcTable table;
  std::uint32_t c = 0xFFFFFFFFu;
  std::uint64_t i = 0;
  for (; i + 4 <= size; i += 4) {
    // The bytes taken as a little-endian word on every host.
    c ^= std::uint32_t{bytes[i]} | std::uint32_t{bytes[i + 1]} << 8 | std::uint32_t{bytes[i + 2]} << 16 |
         std::uint32_t{bytes[i + 3]} << 24;
    c = table.entry[3][c & 0xFF] ^ table.entry[2][(c >> 8) & 0xFF] ^ table.entry[1][(c >> 16) & 0xFF] ^
        table.entry[0][c >> 24];
  }
  for (; i < size; ++i) c = table.entry[0][(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const std::uint8_t* bytes, std::uint64_t size) { return adler32_update(1, bytes, size); }

std::uint32_t adler32_update(std::uint32_t adler, const std::uint8_t* bytes, std::uint64_t size) {
  std::uint32_t a = adler & 0xFFFF;
  std::uint32_t b = adler >> 16;
  // 5552 bytes is the most whose sums stay within 32 bits before the modulo.
  while (size > 0) {
    const std::uint64_t n = size < 5552 ? size : 5552;
    for (std::uint64_t i = 0; i < n; ++i) {
      a += bytes[i];
      b += a;
    }
    a %= 65521;
    b %= 65521;
    bytes += n;
    size -= n;
  }
  return b << 16 | a;
}

}  // namespace norvane_picture
