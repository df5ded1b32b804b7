// Writes a BMP file of the given size filled with pseudo-random pixels, for
// the benchmarks: make_bitmap WIDTH HEIGHT BITS OUTPUT
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "picture/bmp_writer.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT BITS OUTPUT\n", argv[0]);
    return 2;
  }
  const std::uint64_t width = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t height = std::strtoull(argv[2], nullptr, 10);
  const std::uint64_t bits = std::strtoull(argv[3], nullptr, 10);
  if ((bits != 4 && bits != 24) || width > 0x7FFFFFFF || height > 0x7FFFFFFF ||
      (width * bits + 31) / 32 * 4 * height + 54 > 0xFFFFFFFFull) {
    std::fprintf(stderr, "unsupported size\n");
    return 2;
  }
  std::mt19937 random(12345);
  // A colour code a pixel at 4 bits, red, green and blue bytes at 24.
  std::vector<std::uint8_t> pixels(width * height * (bits == 24 ? 3 : 1));
  for (auto& byte : pixels) byte = static_cast<std::uint8_t>(bits == 24 ? random() : random() & 0x0F);
  const std::vector<std::uint8_t> file = bits == 24 ? norvane_picture::write_bmp24(width, height, pixels)
                                                    : norvane_picture::write_bmp4(width, height, pixels);
  std::FILE* out = file.empty() ? nullptr : std::fopen(argv[4], "wb");
  const bool written = out != nullptr && std::fwrite(file.data(), 1, file.size(), out) == file.size();
  if (out != nullptr && std::fclose(out) != 0) return 1;
  if (!written) {
    std::fprintf(stderr, "%s: not written\n", argv[4]);
    return 1;
  }
  return 0;
}
