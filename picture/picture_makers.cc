/*
 * Builds PNG, GIF, BMP and zlib data in memory, field by field, and edits or searches JPEG bytes.
 * For a PNG, png_rows lays out the rows, zlib_stored or DeflateWriter can turn them into a zlib
 * stream, and png_file wraps that in chunks from png_chunk. DeflateWriter keeps the compressed
 * stream and the bytes it inflates to in step, and finish closes the stream with the checksum of
 * those bytes. Arguments are largely written unchecked, so a caller can make files that contradict
 * themselves.
 */
#include "picture/picture_makers.h"

#include "picture/checksums.h"

namespace norvane_picture_test {

namespace {

void put_be32(Bytes* out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<std::uint8_t>(v >> shift));
}
void put_le16(Bytes* out, std::uint32_t v) {
  out->push_back(static_cast<std::uint8_t>(v));
  out->push_back(static_cast<std::uint8_t>(v >> 8));
}
void put_le32(Bytes* out, std::uint32_t v) {
  put_le16(out, v & 0xFFFF);
  put_le16(out, v >> 16);
}

// Bits first to last, the low bit of each byte first, as deflate packs them.
struct BitWriter {
  Bytes bytes;
  // Starts as if a byte were full, so the first bit appends one. Bits not yet written stay zero
  // and pad the last byte.
  unsigned used = 8;
  void bit(unsigned b) {
    if (used == 8) {
      bytes.push_back(0);
      used = 0;
    }
    bytes.back() = static_cast<std::uint8_t>(bytes.back() | (b & 1) << used++);
  }
  // A Huffman code, its first bit the high one.
  void code(unsigned value, unsigned length) {
    for (unsigned i = length; i-- > 0;) bit(value >> i);
  }
};

}  // namespace

Bytes png_chunk(const std::string& type, const Bytes& data) {
  Bytes chunk;
  put_be32(&chunk, static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  // The CRC covers type and data but not the length, hence the 4 bytes skipped. The count holds
  // for a `type` of exactly 4 characters.
  put_be32(&chunk, norvane_picture::crc32(chunk.data() + 4, data.size() + 4));
  return chunk;
}

Bytes zlib_stored(const Bytes& raw) {
  // Read as one big-endian number the header must be a multiple of 31: 0x7801 is 30721, or 31 *
  // 991.
  Bytes z = {0x78, 0x01};
  std::size_t at = 0;
  // The body runs at least once, so empty input still gets its final, empty block. 70000 bytes
  // give a block of 65535 with flag 0, then one of 4465 with flag 1.
  do {
    const std::size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
    z.push_back(at + n == raw.size() ? 1 : 0);
    put_le16(&z, static_cast<std::uint32_t>(n));
    // A stored block repeats its length with the bits inverted, which a decoder checks.
    put_le16(&z, static_cast<std::uint32_t>(n ^ 0xFFFF));
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
    at += n;
  } while (at < raw.size());
  put_be32(&z, norvane_picture::adler32(raw.data(), raw.size()));
  return z;
}

Bytes zlib_zeros(std::uint64_t copies) {
  BitWriter w;
  w.bit(1);  // the final block
  w.bit(1);  // fixed Huffman codes: type 1, low bit first
  w.bit(0);
  // The copies need one byte to start from; distance 1 then repeats it. Each copy takes 13 bits,
  // so 1000 of them make 258001 bytes out of 1628 bytes of deflate data.
  w.code(0x30, 8);  // literal 0
  for (std::uint64_t i = 0; i < copies; ++i) {
    w.code(0xC5, 8);  // length 258 (symbol 285)
    w.code(0, 5);     // distance 1
  }
  w.code(0, 7);  // end of block
  Bytes z = {0x78, 0x01};
  z.insert(z.end(), w.bytes.begin(), w.bytes.end());
  put_be32(&z, 0);
  return z;
}

Bytes png_file(std::uint32_t width, std::uint32_t height, unsigned depth, unsigned colour, const Bytes& idat,
               bool interlaced, const Bytes& extra) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  put_be32(&header, width);
  put_be32(&header, height);
  header.insert(header.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colour), 0, 0,
                               static_cast<std::uint8_t>(interlaced ? 1 : 0)});
  // `extra` goes in as it is, so it must already be whole chunks. A palette belongs there, since
  // PLTE has to come before IDAT.
  for (const Bytes& part : {png_chunk("IHDR", header), extra, png_chunk("IDAT", idat), png_chunk("IEND", {})}) {
    png.insert(png.end(), part.begin(), part.end());
  }
  return png;
}

Bytes png_rows(std::uint32_t width, std::uint32_t height, unsigned bytes_per_pixel, bool interlaced,
               Bytes (*pixel)(std::uint32_t x, std::uint32_t y)) {
  struct Pass {
    std::uint32_t x0, y0, dx, dy;
  };
  static const Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                 {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  static const Pass kWhole[1] = {{0, 0, 1, 1}};
  Bytes raw;
  for (const Pass& pass : interlaced ? std::vector<Pass>(kAdam7, kAdam7 + 7) : std::vector<Pass>(kWhole, kWhole + 1)) {
    // A pass without columns has no rows in the stream, not even their filter bytes, which the
    // loop below would still write. At width 1 this skips the passes starting at x 4, 2 and 1.
    if (pass.x0 >= width) continue;
    for (std::uint32_t y = pass.y0; y < height; y += pass.dy) {
      raw.push_back(0);
      for (std::uint32_t x = pass.x0; x < width; x += pass.dx) {
        const Bytes p = pixel(x, y);
        // `pixel` must return at least `bytes_per_pixel` bytes; any beyond that are dropped.
        raw.insert(raw.end(), p.begin(), p.begin() + bytes_per_pixel);
      }
    }
  }
  return raw;
}

Bytes gif_file(std::uint32_t width, std::uint32_t height, const Bytes& indices) {
  Bytes gif = {'G', 'I', 'F', '8', '9', 'a'};
  put_le16(&gif, width);
  put_le16(&gif, height);
  gif.insert(gif.end(), {0xF7, 0, 0});
  for (int i = 0; i < 256; ++i) gif.insert(gif.end(), 3, static_cast<std::uint8_t>(i));
  gif.push_back(',');
  put_le16(&gif, 0);
  put_le16(&gif, 0);
  put_le16(&gif, width);
  put_le16(&gif, height);
  gif.push_back(0);
  gif.push_back(8);  // the LZW code size
  // Each index a code of its own; the code size grows as the decoder's
  // table does, and a clear code starts the table over before it is full.
  Bytes data;
  std::uint32_t bits = 0;
  unsigned held = 0;
  unsigned size = 9;
  // Codes 0 to 255 are the indices, 256 clears and 257 ends, so the first free table entry is 258.
  unsigned next = 258;
  const auto emit = [&](unsigned code) {
    bits |= code << held;
    held += size;
    while (held >= 8) {
      data.push_back(static_cast<std::uint8_t>(bits));
      bits >>= 8;
      held -= 8;
    }
  };
  emit(256);
  bool first = true;
  for (std::uint8_t index : indices) {
    emit(index);
    // The first code after a clear adds no table entry, and each later one adds one. `next`
    // therefore reaches 512 at the 255th index, and the 256th is the first written in 10 bits.
    // `++next` must stay ahead of the size test, or counting would stop at 12 bits.
    if (!first && ++next == (1u << size) && size < 12) ++size;
    first = false;
    if (next >= 4000) {
      // Sent at the old code size, because the decoder changes back to 9 bits only after reading
      // it.
      emit(256);
      size = 9;
      next = 258;
      first = true;
    }
  }
  emit(257);
  if (held > 0) data.push_back(static_cast<std::uint8_t>(bits));
  // The data goes out in sub-blocks of up to 255 bytes, each behind its length byte; the zero
  // after the loop ends them.
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::size_t n = data.size() - at < 255 ? data.size() - at : 255;
    gif.push_back(static_cast<std::uint8_t>(n));
    gif.insert(gif.end(), data.begin() + at, data.begin() + at + n);
  }
  gif.push_back(0);
  gif.push_back(';');
  return gif;
}

Bytes bmp_file(std::int32_t width, std::int32_t height, unsigned bits, unsigned compression, const Bytes& colours,
               const Bytes& pixels) {
  // 54 is the 14-byte file header plus the 40-byte information header.
  const std::uint32_t offset = static_cast<std::uint32_t>(54 + colours.size());
  Bytes bmp = {'B', 'M'};
  put_le32(&bmp, static_cast<std::uint32_t>(offset + pixels.size()));
  put_le32(&bmp, 0);
  put_le32(&bmp, offset);
  put_le32(&bmp, 40);
  put_le32(&bmp, static_cast<std::uint32_t>(width));
  // The cast keeps the bits of a negative height: -2 is stored as 0xFFFFFFFE.
  put_le32(&bmp, static_cast<std::uint32_t>(height));
  put_le16(&bmp, 1);
  put_le16(&bmp, bits);
  put_le32(&bmp, compression);
  put_le32(&bmp, static_cast<std::uint32_t>(pixels.size()));
  put_le32(&bmp, 2835);
  put_le32(&bmp, 2835);
  put_le32(&bmp, static_cast<std::uint32_t>(colours.size() / 4));
  put_le32(&bmp, 0);
  bmp.insert(bmp.end(), colours.begin(), colours.end());
  bmp.insert(bmp.end(), pixels.begin(), pixels.end());
  return bmp;
}

Bytes after_soi(const Bytes& file, const Bytes& segment) {
  Bytes out = file;
  // `file` must hold at least two bytes.
  out.insert(out.begin() + 2, segment.begin(), segment.end());
  return out;
}

std::size_t find_marker(const Bytes& file, std::uint8_t marker, std::size_t from) {
  // A plain byte scan that does not follow segment lengths, so a matching pair inside a segment's
  // data is found too.
  for (std::size_t at = from; at + 1 < file.size(); ++at) {
    if (file[at] == 0xFF && file[at + 1] == marker) return at;
  }
  return file.size();
}

namespace {

// Symbol 257 + i stands for the lengths from kLengthBase[i] on, told apart by kLengthExtra[i]
// further bits: index 8 covers 11 and 12 with one bit. The distance tables work the same way.
constexpr unsigned kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr unsigned kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr unsigned kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr unsigned kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

}  // namespace

// `raw` is not owned and must outlive the writer. It should start empty, as finish takes the
// checksum of everything in it.
DeflateWriter::DeflateWriter(Bytes* raw) : raw_(raw) {
  stream_.push_back(0x78);  // zlib's header: deflate, its check holding
  stream_.push_back(0x01);
}

void DeflateWriter::bits(std::uint32_t value, unsigned count) {
  if (!started_) {
    // Set before the nested call, which would otherwise recurse without end.
    started_ = true;
    bits(3, 3);  // the last block, fixed codes
  }
  for (unsigned i = 0; i < count; ++i) {
    held_ |= ((value >> i) & 1u) << count_;
    if (++count_ == 8) {
      stream_.push_back(static_cast<std::uint8_t>(held_));
      held_ = 0;
      count_ = 0;
    }
  }
}

void DeflateWriter::symbol(unsigned s) {
  // Fixed codes, sent from their top bit.
  unsigned code, length;
  if (s < 144) code = 0x30 + s, length = 8;
  else if (s < 256) code = 0x190 + s - 144, length = 9;
  else if (s < 280) code = s - 256, length = 7;
  else code = 0xC0 + s - 280, length = 8;
  // bits() sends the low bit first, so the code is mirrored: literal 0, code 00110000, is passed
  // as 00001100.
  std::uint32_t reversed = 0;
  for (unsigned b = 0; b < length; ++b) reversed |= ((code >> b) & 1u) << (length - 1 - b);
  bits(reversed, length);
}

void DeflateWriter::literal(std::uint8_t byte) {
  symbol(byte);
  raw_->push_back(byte);
}

// Finds the last base not above `length`, so 3 is the least allowed. Length 257 becomes symbol 284
// with 30 in 5 extra bits; 258 has symbol 285 to itself.
void DeflateWriter::length_code(unsigned length) {
  unsigned s = 28;
  while (kLengthBase[s] > length) --s;
  if (length == 258) s = 28;
  symbol(257 + s);
  bits(length - kLengthBase[s], kLengthExtra[s]);
}

void DeflateWriter::copy(unsigned length, unsigned distance) {
  length_code(length);
  unsigned s = 29;
  while (kDistanceBase[s] > distance) --s;
  std::uint32_t reversed = 0;
  for (unsigned b = 0; b < 5; ++b) reversed |= ((s >> b) & 1u) << (4 - b);
  bits(reversed, 5);
  bits(distance - kDistanceBase[s], kDistanceExtra[s]);
  if (distance > raw_->size()) return;  // a copy from before the start, for a damaged stream
  // Byte by byte, since source and target may overlap: with distance 1 each turn repeats the byte
  // just added.
  for (unsigned i = 0; i < length; ++i) raw_->push_back((*raw_)[raw_->size() - distance]);
}

// Five bits also allow symbols 30 and 31, which deflate gives no distance. No extra distance bits
// follow, whatever the symbol.
void DeflateWriter::raw_copy(unsigned length, unsigned s) {
  length_code(length);
  std::uint32_t reversed = 0;
  for (unsigned b = 0; b < 5; ++b) reversed |= ((s >> b) & 1u) << (4 - b);
  bits(reversed, 5);
}

// Call it once, last: another call would append a second end code and checksum.
Bytes DeflateWriter::finish() {
  symbol(256);
  // The checksum starts on a byte boundary, so with 3 bits held, 5 zero bits fill the byte.
  if (count_ > 0) bits(0, 8 - count_);
  const std::uint32_t check = norvane_picture::adler32(raw_->data(), raw_->size());
  for (int i = 3; i >= 0; --i) stream_.push_back(static_cast<std::uint8_t>(check >> (8 * i)));
  return stream_;
}

}  // namespace norvane_picture_test
