/*
 * Turns the first 54 bytes of a BMP file into header fields. Each is joined from single bytes at a
 * fixed offset, so the result is the same whatever the host's byte order or alignment. Values are
 * stored as found and none is judged here.
 */
#include "bitmap/bitmap_header.h"

namespace norvane {

namespace {

std::uint16_t u16_at(const std::uint8_t* bytes, std::size_t offset) {
  // Both bytes promote to int, so the joined value, at most 0xFFFF, fits before the cast back.
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

std::uint32_t u32_at(const std::uint8_t* bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes[offset]) |
         (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

std::int32_t s32_at(const std::uint8_t* bytes, std::size_t offset) {
  // For 0xFFFFFFFE the second branch applies: ~u is 1, and -1 - 1 gives -2.
  const std::uint32_t u = u32_at(bytes, offset);
  // Two's complement without relying on an implementation-defined cast.
  return u <= 0x7fffffffu ? static_cast<std::int32_t>(u)
                          : -static_cast<std::int32_t>(~u) - 1;
}

}  // namespace

BitmapHeader parse_bitmap_header(const std::uint8_t* bytes) {
  BitmapHeader h;
  h.bfType[0] = bytes[0];
  h.bfType[1] = bytes[1];
  h.bfSize = u32_at(bytes, 2);
  h.bfReserved1 = u16_at(bytes, 6);
  h.bfReserved2 = u16_at(bytes, 8);
  h.bfOffBits = u32_at(bytes, 10);
  h.biSize = u32_at(bytes, 14);
  h.biWidth = s32_at(bytes, 18);
  h.biHeight = s32_at(bytes, 22);
  h.biPlanes = u16_at(bytes, 26);
  h.biBitCount = u16_at(bytes, 28);
  h.biCompression = u32_at(bytes, 30);
  h.biSizeImage = u32_at(bytes, 34);
  h.biXPelsPerMeter = s32_at(bytes, 38);
  h.biYPelsPerMeter = s32_at(bytes, 42);
  h.biClrUsed = u32_at(bytes, 46);
  h.biClrImportant = u32_at(bytes, 50);
  return h;
}

}  // namespace norvane
