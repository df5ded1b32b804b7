#ifndef NORVANE_TESTS_BMP_BUILDER_H_
#define NORVANE_TESTS_BMP_BUILDER_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace norvane_test {

/// Bytes between the starts of two stored rows.
std::size_t stride_of(std::int32_t width, std::uint16_t bit_count);

/// A stored pixel array of |height| rows whose byte `i` of row `r` (in storage
/// order) is `byte(r, i)`; padding bytes are included and get the same rule.
std::vector<std::uint8_t> make_pixels(std::int32_t width, std::int32_t height,
                                      std::uint16_t bit_count,
                                      const std::function<std::uint8_t(std::size_t, std::size_t)>& byte);

/// A consistent BMP file: 54 bytes of headers, `palette_entries` four-byte
/// colour table entries, then `pixels`; bfSize, bfOffBits and biSizeImage match.
std::vector<std::uint8_t> make_bmp(std::int32_t width, std::int32_t height, std::uint16_t bit_count,
                                   const std::vector<std::uint8_t>& pixels,
                                   std::uint32_t palette_entries = 0);

/// Sets entry `index` of the colour table of `file`, made by make_bmp, to
/// `red`, `green`, `blue` (stored blue first).
void put_colour(std::vector<std::uint8_t>* file, std::size_t index, std::uint8_t red, std::uint8_t green,
                std::uint8_t blue);

void put_u16(std::vector<std::uint8_t>* file, std::size_t offset, std::uint16_t value);
void put_u32(std::vector<std::uint8_t>* file, std::size_t offset, std::uint32_t value);

/// Writes a consistent bitmap of zero pixels to `path` as a sparse file, so
/// that one of a gibibyte costs no disk space.
void write_sparse_bmp(const std::string& path, std::int32_t width, std::int32_t height, std::uint16_t bit_count);

/// Writes `bytes` to `path`, replacing it.
void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

/// The whole content of `path`, or an empty string where it cannot be read.
std::string read_file(const std::string& path);

// Offsets of the header fields the tests change.
constexpr std::size_t kBfSize = 2;
constexpr std::size_t kBfOffBits = 10;
constexpr std::size_t kBiSize = 14;
constexpr std::size_t kBiWidth = 18;
constexpr std::size_t kBiHeight = 22;
constexpr std::size_t kBiBitCount = 28;
constexpr std::size_t kBiCompression = 30;
constexpr std::size_t kBiSizeImage = 34;
constexpr std::size_t kBiClrUsed = 46;

}  // namespace norvane_test

#endif  // NORVANE_TESTS_BMP_BUILDER_H_
