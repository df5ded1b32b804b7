// Writes a BMP file of the given size filled with pseudo-random pixels, for
// the benchmarks: make_bitmap WIDTH HEIGHT BITS OUTPUT
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>

#include "tests/bmp_builder.h"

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
  const auto w = static_cast<std::int32_t>(width);
  const auto h = static_cast<std::int32_t>(height);
  const auto b = static_cast<std::uint16_t>(bits);
  std::mt19937 random(12345);
  try {
    norvane_test::write_file(
        argv[4], norvane_test::make_bmp(w, h, b, norvane_test::make_pixels(w, h, b, [&random](std::size_t, std::size_t) {
                   return static_cast<std::uint8_t>(random());
                 })));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[4], error.what());
    return 1;
  }
  return 0;
}
