/*
 * Builds bitmap files byte by byte for the tests and moves files to and from disk. make_pixels
 * lays out the stored rows, make_bmp puts headers and a colour table before them, and the put
 * functions then overwrite single fields in place. The put functions do not check that the offset
 * lies inside the file, so the vector must already be long enough.
 */
#include "tests/bmp_builder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace norvane_test {

// Rounds the row's bits up to whole 32-bit words: 6 pixels of 4 bits are 24 bits, (24 + 31) / 32 =
// 1 word, 4 bytes. The width must not be negative, since the cast would make it huge.
std::size_t stride_of(std::int32_t width, std::uint16_t bit_count) {
  return (static_cast<std::size_t>(width) * bit_count + 31) / 32 * 4;
}

std::vector<std::uint8_t> make_pixels(std::int32_t width, std::int32_t height,
                                      std::uint16_t bit_count,
                                      const std::function<std::uint8_t(std::size_t, std::size_t)>& byte) {
  const std::size_t stride = stride_of(width, bit_count);
  // Widened before negation, because the lowest 32-bit height has no positive counterpart in 32
  // bits.
  const std::size_t rows = static_cast<std::size_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
  std::vector<std::uint8_t> pixels(stride * rows);
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t i = 0; i < stride; ++i) pixels[r * stride + i] = byte(r, i);
  }
  return pixels;
}

void put_colour(std::vector<std::uint8_t>* file, std::size_t index, std::uint8_t red, std::uint8_t green,
                std::uint8_t blue) {
  // The table starts right after the 54 header bytes. The entry's fourth byte keeps the value
  // make_bmp gave it.
  std::uint8_t* entry = file->data() + 54 + 4 * index;
  entry[0] = blue;
  entry[1] = green;
  entry[2] = red;
}

void put_u16(std::vector<std::uint8_t>* file, std::size_t offset, std::uint16_t value) {
  (*file)[offset] = static_cast<std::uint8_t>(value);
  (*file)[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put_u32(std::vector<std::uint8_t>* file, std::size_t offset, std::uint32_t value) {
  // Shifting puts the low byte first whatever the byte order of the host, as the BMP format
  // requires.
  for (int i = 0; i < 4; ++i) (*file)[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::vector<std::uint8_t> make_bmp(std::int32_t width, std::int32_t height, std::uint16_t bit_count,
                                   const std::vector<std::uint8_t>& pixels,
                                   std::uint32_t palette_entries) {
  const std::size_t offset = 54 + 4 * static_cast<std::size_t>(palette_entries);
  // Zero-filled, so header fields not set below, such as the compression, are 0.
  std::vector<std::uint8_t> file(offset + pixels.size());
  file[0] = 'B';
  file[1] = 'M';
  put_u32(&file, kBfSize, static_cast<std::uint32_t>(file.size()));
  put_u32(&file, kBfOffBits, static_cast<std::uint32_t>(offset));
  put_u32(&file, kBiSize, 40);
  put_u32(&file, kBiWidth, static_cast<std::uint32_t>(width));
  put_u32(&file, kBiHeight, static_cast<std::uint32_t>(height));
  put_u16(&file, 26, 1);
  put_u16(&file, kBiBitCount, bit_count);
  put_u32(&file, kBiSizeImage, static_cast<std::uint32_t>(pixels.size()));
  put_u32(&file, 46, palette_entries);
  // A recognisable colour table, so that a test can tell it was not read.
  for (std::size_t i = 54; i < offset; ++i) file[i] = 0xEE;
  std::copy(pixels.begin(), pixels.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
  return file;
}

void write_sparse_bmp(const std::string& path, std::int32_t width, std::int32_t height, std::uint16_t bit_count) {
  const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
  // The image size plus 54 must fit in 32 bits, as both size fields do; a larger product would be
  // cut here.
  const auto image = static_cast<std::uint32_t>(stride_of(width, bit_count) * rows);
  std::vector<std::uint8_t> head = make_bmp(width, height, bit_count, {});
  put_u32(&head, kBfSize, 54 + image);
  put_u32(&head, kBiSizeImage, image);
  write_file(path, head);
  // Extends the file after the headers are written, since write_file truncates. The added bytes
  // read as zeros.
  std::filesystem::resize_file(path, 54 + std::uintmax_t{image});
}

void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state too, so it also ends up here.
  if (!out) throw std::runtime_error("cannot write test file " + path);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace norvane_test
