#ifndef NORVANE_PICTURE_PICTURE_MAKERS_H_
#define NORVANE_PICTURE_PICTURE_MAKERS_H_

// Picture files that the picture library's tests make, small or hostile,
// byte by byte.

#include <cstdint>
#include <string>
#include <vector>

namespace norvane_picture_test {

using Bytes = std::vector<std::uint8_t>;

/// A PNG chunk: length, `type`, `data`, and its CRC.
Bytes png_chunk(const std::string& type, const Bytes& data);

/// A zlib stream of stored (uncompressed) blocks holding `raw`.
Bytes zlib_stored(const Bytes& raw);

/// A zlib stream of one fixed-Huffman block that inflates to a zero byte
/// and `copies` times 258 more; its Adler-32 is left zero.
Bytes zlib_zeros(std::uint64_t copies);

/// Writes a zlib stream of one fixed-Huffman block, and the bytes it
/// inflates to into `raw`.
class DeflateWriter {
 public:
  explicit DeflateWriter(Bytes* raw);
  /// A literal byte.
  void literal(std::uint8_t byte);
  /// A copy of `length` (3 to 258) bytes from `distance` (1 to 32768) back.
  void copy(unsigned length, unsigned distance);
  /// A copy with distance symbol `symbol` as given, whatever it means; `raw` left as it is.
  void raw_copy(unsigned length, unsigned symbol);
  /// A literal/length symbol as given, whatever it means.
  void symbol(unsigned symbol);
  /// The stream: header, block, end of block and the Adler-32 of `raw`.
  Bytes finish();

 private:
  void bits(std::uint32_t value, unsigned count);
  void length_code(unsigned length);
  Bytes* raw_;
  Bytes stream_;
  std::uint32_t held_ = 0;
  unsigned count_ = 0;
  bool started_ = false;
};

/// A PNG `width` by `height` of `depth` and colour type `colour`, its
/// IDAT the zlib stream `idat`, `extra` chunks before it.
Bytes png_file(std::uint32_t width, std::uint32_t height, unsigned depth, unsigned colour, const Bytes& idat,
               bool interlaced = false, const Bytes& extra = {});

/// The inflated image data of a picture `width` by `height` whose pixel
/// (x, y) has the `bytes_per_pixel` bytes pixel(x, y) gives, each row
/// with filter byte 0; in Adam7's passes where `interlaced`.
Bytes png_rows(std::uint32_t width, std::uint32_t height, unsigned bytes_per_pixel, bool interlaced,
               Bytes (*pixel)(std::uint32_t x, std::uint32_t y));

/// A GIF `width` by `height` with a 256-entry grey colour table (entry i
/// is grey i) whose one image's LZW data codes `indices`, one code each,
/// then its end code.
Bytes gif_file(std::uint32_t width, std::uint32_t height, const Bytes& indices);

/// A BMP with a 40-byte information header: `width` and `height` as
/// stored (negative for top row first), `bits`, `compression`, the colour
/// table `colours` (4 bytes an entry), then `pixels` as stored.
Bytes bmp_file(std::int32_t width, std::int32_t height, unsigned bits, unsigned compression, const Bytes& colours,
               const Bytes& pixels);

/// `file` with `segment` put right after its first two bytes (a JPEG's SOI).
Bytes after_soi(const Bytes& file, const Bytes& segment);

/// The offset of the first marker `marker` (0xFF, `marker`) in `file` from
/// `from`; the file's size when there is none.
std::size_t find_marker(const Bytes& file, std::uint8_t marker, std::size_t from = 2);

}  // namespace norvane_picture_test

#endif  // NORVANE_PICTURE_PICTURE_MAKERS_H_
