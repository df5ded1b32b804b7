#include "picture/checksums.h"

namespace norvane_picture {

namespace {

struct CrcTable {
  std::uint32_t entry[256];
  CrcTable() {
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entry[n] = c;
    }
  }
};

}  // namespace

std::uint32_t crc32(const std::uint8_t* bytes, std::uint64_t size) {
  static const CrcTable table;
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint64_t i = 0; i < size; ++i) c = table.entry[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const std::uint8_t* bytes, std::uint64_t size) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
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
