// Writes a BMP file of the given size filled with pseudo-random pixels, for
// the benchmarks: make_bitmap WIDTH HEIGHT BITS OUTPUT
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

void put_u32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT BITS OUTPUT\n", argv[0]);
    return 2;
  }
  const std::uint64_t width = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t height = std::strtoull(argv[2], nullptr, 10);
  const std::uint64_t bits = std::strtoull(argv[3], nullptr, 10);
  const std::uint64_t stride = (width * bits + 31) / 32 * 4;
  const std::uint64_t image = stride * height;
  if ((bits != 4 && bits != 24) || image + 54 > 0xFFFFFFFFull) {
    std::fprintf(stderr, "unsupported size\n");
    return 2;
  }
  std::uint8_t header[54] = {'B', 'M'};
  put_u32(header + 2, static_cast<std::uint32_t>(54 + image));
  put_u32(header + 10, 54);
  put_u32(header + 14, 40);
  put_u32(header + 18, static_cast<std::uint32_t>(width));
  put_u32(header + 22, static_cast<std::uint32_t>(height));
  header[26] = 1;
  header[28] = static_cast<std::uint8_t>(bits);
  put_u32(header + 34, static_cast<std::uint32_t>(image));

  std::FILE* out = std::fopen(argv[4], "wb");
  if (out == nullptr) {
    std::perror(argv[4]);
    return 1;
  }
  std::fwrite(header, 1, sizeof header, out);
  std::mt19937_64 random(12345);
  std::vector<std::uint64_t> row((stride + 7) / 8);
  for (std::uint64_t r = 0; r < height; ++r) {
    for (std::uint64_t& word : row) word = random();
    std::fwrite(row.data(), 1, stride, out);
  }
  if (std::fclose(out) != 0) {
    std::perror(argv[4]);
    return 1;
  }
  return 0;
}
