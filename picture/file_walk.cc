#include "picture/file_walk.h"

#include <cstring>

#include "picture/exif_orientation.h"

namespace norvane_picture {

namespace {

std::uint64_t be32(const std::uint8_t* p) {
  return std::uint64_t{p[0]} << 24 | std::uint64_t{p[1]} << 16 | std::uint64_t{p[2]} << 8 | p[3];
}
std::uint64_t le16(const std::uint8_t* p) { return std::uint64_t{p[0]} | std::uint64_t{p[1]} << 8; }
std::uint64_t le32(const std::uint8_t* p) { return le16(p) | le16(p + 2) << 16; }

void set_size(FileWalk* walk, std::uint64_t width, std::uint64_t height) {
  walk->sized = true;
  walk->width = width;
  walk->height = height;
}

FileWalk walk_png(const std::uint8_t* bytes, std::uint64_t size) {
  FileWalk walk;
  // Each chunk: length, type, data, CRC; every offset is checked before use.
  for (std::uint64_t at = 8;;) {
    if (size - at < 12) return walk.truncated = true, walk;
    const std::uint64_t length = be32(bytes + at);
    const std::uint8_t* type = bytes + at + 4;
    if (length > size - at - 12) return walk.truncated = true, walk;
    if (std::memcmp(type, "acTL", 4) == 0 && length >= 4) walk.frames = be32(type + 4);
    // The first IHDR (another is refused): its width and height are the first 8 bytes of its data.
    if (std::memcmp(type, "IHDR", 4) == 0 && length >= 8 && !walk.sized) set_size(&walk, be32(type + 4), be32(type + 8));
    if (std::memcmp(type, "IEND", 4) == 0) return walk;
    at += 12 + length;
  }
}

constexpr char kOversizedHuffmanTable[] = "a Huffman table of more than 256 codes";

// A DHT segment's tables, each a class and id byte, 16 counts and the
// symbols they count, read as the decoder reads them: table after table
// while the segment's length lasts, a table's bytes even past that length,
// and past the end of the file as 0. Every table's counts must add up to at
// most 256, which the decoder's tables hold (it writes past them otherwise).
bool huffman_tables_fit(const std::uint8_t* bytes, std::uint64_t size, std::uint64_t at, std::int64_t length) {
  while (length > 0) {
    std::uint64_t codes = 0;
    for (std::uint64_t i = 1; i <= 16; ++i) codes += at + i < size ? bytes[at + i] : 0;
    if (codes > 256) return false;
    at += 17 + codes;
    length -= static_cast<std::int64_t>(17 + codes);
  }
  return true;
}

// Every DHT marker from `from` to the end of the file, wherever it is: past
// the point that the walk below can follow, the decoder may still find one
// (before the frame header it skips bytes that are no marker).
bool huffman_tables_fit_from(const std::uint8_t* bytes, std::uint64_t size, std::uint64_t from) {
  for (std::uint64_t at = from; at + 4 <= size; ++at) {
    if (bytes[at] != 0xFF || bytes[at + 1] != 0xC4) continue;
    if (!huffman_tables_fit(bytes, size, at + 4, (bytes[at + 2] << 8 | bytes[at + 3]) - 2)) return false;
  }
  return true;
}

// The kind of JPEG a frame marker and its precision announce that the
// decoder does not read, or null.
const char* unread_jpeg_kind(std::uint8_t marker, std::uint8_t precision) {
  if (marker >= 0xC9) return "an arithmetic-coded JPEG";
  if (marker == 0xC3) return "a lossless JPEG";
  if (marker >= 0xC5) return "a hierarchical JPEG";
  if (precision == 12) return "a 12-bit JPEG";
  if (precision != 8) return "a JPEG of other than 8 bits a sample";
  return nullptr;
}

FileWalk walk_jpeg(const std::uint8_t* bytes, std::uint64_t size) {
  FileWalk walk;
  // The decoder reads a DHT only where a marker begins: the segments'
  // lengths skip other segments' data (an ICC profile, Exif), which may hold
  // the bytes of one by chance. Where the walk stops short of the end
  // marker, every later DHT is checked.
  // Scans are counted the same way: the decoder finds a marker past bytes
  // that are none.
  const auto stop = [&](std::uint64_t at, bool truncated) {
    walk.truncated = truncated;
    if (!huffman_tables_fit_from(bytes, size, at)) walk.damage = kOversizedHuffmanTable;
    for (std::uint64_t i = at; i + 1 < size; ++i) walk.scans += bytes[i] == 0xFF && bytes[i + 1] == 0xDA;
    return walk;
  };
  std::uint64_t at = 2;
  for (;;) {
    if (size - at < 2) return stop(at, true);
    if (bytes[at] != 0xFF) return stop(at, false);  // not a marker: the decoder judges
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD9) return walk;
    if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    if (size - at < 4) return stop(at, true);
    const std::uint64_t length = bytes[at + 2] << 8 | bytes[at + 3];
    // The tables as the decoder reads them, past the segment's end too.
    if (marker == 0xC4 && !huffman_tables_fit(bytes, size, at + 4, static_cast<std::int64_t>(length) - 2)) {
      walk.damage = kOversizedHuffmanTable;
      return walk;
    }
    if (length < 2 || length > size - at - 2) return stop(at, true);
    // A frame header (SOF0 to SOF15, but DHT, JPG and DAC): its precision,
    // then height and width; a height of 0, given later, is left to the decoder.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame && !walk.sized && length >= 7 && (bytes[at + 5] != 0 || bytes[at + 6] != 0)) {
      set_size(&walk, std::uint64_t{bytes[at + 7]} << 8 | bytes[at + 8], std::uint64_t{bytes[at + 5]} << 8 | bytes[at + 6]);
    }
    if (frame && walk.unread == nullptr) walk.unread = unread_jpeg_kind(marker, length >= 3 ? bytes[at + 4] : 8);
    // Exif data in APP1: "Exif", two zeros, then TIFF's layout.
    if (marker == 0xE1 && walk.orientation == 1 && length >= 8 && std::memcmp(bytes + at + 4, "Exif\0\0", 6) == 0) {
      walk.orientation = exif_orientation(bytes + at + 10, length - 8);
    }
    at += 2 + length;
    if (marker != 0xDA) continue;
    ++walk.scans;
    // Entropy-coded data: a 0xFF in it is followed by 0x00 or a restart
    // marker; any other byte after 0xFF is the next marker.
    for (;; ++at) {
      if (at >= size) return stop(at, true);
      if (bytes[at] != 0xFF) continue;
      if (at + 1 >= size) return stop(at, true);
      const std::uint8_t next = bytes[at + 1];
      if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
        ++at;
        continue;
      }
      if (next != 0xFF) break;
    }
  }
}

// Skips GIF data sub-blocks from `*at`, the terminator included; false when the file ends first.
bool skip_sub_blocks(const std::uint8_t* bytes, std::uint64_t size, std::uint64_t* at) {
  for (;;) {
    if (*at >= size) return false;
    const std::uint64_t length = bytes[*at];
    *at += 1;
    if (length == 0) return true;
    if (length > size - *at) return false;
    *at += length;
  }
}

// The pixels that the LZW data of a GIF image gives, from its code size
// byte at `at` through its sub-blocks, counted up to `wanted` at most: each
// code stands for its table entry, one longer than the entry before it.
std::uint64_t lzw_pixels(const std::uint8_t* bytes, std::uint64_t size, std::uint64_t at, std::uint64_t wanted) {
  if (at >= size) return 0;
  const unsigned min_size = bytes[at++];
  if (min_size < 1 || min_size > 11) return wanted;  // the decoder judges
  const unsigned clear = 1u << min_size;
  static thread_local std::uint16_t length[4096];
  unsigned code_size = min_size + 1;
  unsigned next = clear + 2;
  int prior = -1;
  std::uint64_t pixels = 0;
  std::uint32_t bits = 0;
  unsigned held = 0;
  for (;;) {
    if (at >= size || bytes[at] == 0) return pixels;  // the data's end, short of its end code
    std::uint64_t block_end = at + 1 + bytes[at];
    if (block_end > size) block_end = size;
    for (++at; at < block_end; ++at) {
      bits |= std::uint32_t{bytes[at]} << held;
      held += 8;
      while (held >= code_size) {
        const unsigned code = bits & ((1u << code_size) - 1);
        bits >>= code_size;
        held -= code_size;
        if (code == clear) {
          code_size = min_size + 1;
          next = clear + 2;
          prior = -1;
          continue;
        }
        if (code == clear + 1) return pixels;  // the end code
        std::uint64_t out = 0;
        if (code < clear) {
          out = 1;
        } else if (code < next && prior >= 0) {
          out = length[code];
        } else if (code == next && prior >= 0) {
          out = std::uint64_t{prior < static_cast<int>(clear) ? 1u : length[prior]} + 1;
        } else {
          return wanted;  // a code the decoder refuses
        }
        if (prior >= 0 && next < 4096) {
          length[next] = static_cast<std::uint16_t>((prior < static_cast<int>(clear) ? 1 : length[prior]) + 1);
          ++next;
          if (next == (1u << code_size) && code_size < 12) ++code_size;
        }
        if (code < clear) length[code] = 1;
        prior = static_cast<int>(code);
        pixels += out;
        if (pixels >= wanted) return wanted;
      }
    }
  }
}

constexpr char kShortLzw[] = "its first image's LZW data ends before its last pixel";

FileWalk walk_gif(const std::uint8_t* bytes, std::uint64_t size) {
  FileWalk walk;
  walk.frames = 0;
  // The logical screen, the size of the picture the decoder gives.
  if (size >= 10) set_size(&walk, le16(bytes + 6), le16(bytes + 8));
  if (size < 13) return walk.truncated = true, walk;
  std::uint64_t at = 13;
  if ((bytes[10] & 0x80) != 0) at += 3u << ((bytes[10] & 7) + 1);
  for (;;) {
    if (at >= size) return walk.truncated = true, walk;
    const std::uint8_t block = bytes[at];
    if (block == 0x3B) return walk;
    if (block == 0x21) {
      at += 2;
    } else if (block == 0x2C) {
      if (size - at < 11) return walk.truncated = true, walk;
      ++walk.frames;
      const std::uint8_t flags = bytes[at + 9];
      const std::uint64_t pixels = le16(bytes + at + 5) * le16(bytes + at + 7);
      at += 10;
      if ((flags & 0x80) != 0) at += 3u << ((flags & 7) + 1);
      // The image the decoder takes must have all its pixels.
      if (walk.frames == 1 && lzw_pixels(bytes, size, at, pixels) < pixels) walk.damage = kShortLzw;
      at += 1;  // the LZW code size
    } else {
      return walk;  // not a block: the decoder judges
    }
    if (!skip_sub_blocks(bytes, size, &at)) return walk.truncated = true, walk;
  }
}

// A paletted BMP whose colour table the decoder cannot fill for every index
// its rows hold, judged as stb_image 2.27 reads one: it keeps the table on
// its stack, takes the entries that fit between the headers and the pixels
// (an OS/2 one is rewritten with all of its own first), and colours an
// index past them from whatever the stack held. Files it refuses before that are left to it. `bytes` hold
// every row.
const char* colour_table_damage(const std::uint8_t* bytes, std::uint64_t info, std::uint64_t width,
                                std::uint64_t height, std::uint64_t bits, std::uint64_t stride, std::uint64_t offset) {
  if (info != 12 && info != 40 && info != 56 && info != 108 && info != 124) return nullptr;
  if (le16(bytes + (info == 12 ? 22 : 26)) != 1) return nullptr;  // planes
  if (bits != 1 && bits != 4 && bits != 8) return nullptr;
  if (offset > 0x7FFFFFFFu || width == 0 || height == 0) return nullptr;
  if (offset < 14 + info) return "pixels that begin inside its headers";
  const std::int64_t entry_bytes = info == 12 ? 3 : 4;
  const std::int64_t in_file = (static_cast<std::int64_t>(offset) - 14 - static_cast<std::int64_t>(info)) / entry_bytes;
  const std::int64_t read = in_file;
  if (read == 0 || read > 256) return nullptr;  // the decoder refuses these
  if (read >= (std::int64_t{1} << bits)) return nullptr;
  const std::uint64_t per_byte = 8 / bits;
  for (std::uint64_t row = 0; row < height; ++row) {
    const std::uint8_t* at = bytes + offset + row * stride;
    for (std::uint64_t x = 0; x < width; ++x) {
      const unsigned shift = static_cast<unsigned>(8 - bits * (x % per_byte + 1));
      const std::int64_t index = (at[x / per_byte] >> shift) & ((1u << bits) - 1);
      if (index < read) continue;
      return "a pixel index past its colour table";
    }
  }
  return nullptr;
}

FileWalk walk_bmp(const std::uint8_t* bytes, std::uint64_t size) {
  FileWalk walk;
  if (size < 18) return walk.truncated = true, walk;
  const std::uint64_t info = le32(bytes + 14);
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::uint64_t bits = 0;
  std::uint64_t compression = 0;
  if (info == 12) {
    if (size < 26) return walk.truncated = true, walk;
    width = le16(bytes + 18);
    height = le16(bytes + 20);
    bits = le16(bytes + 24);
  } else {
    if (size < 34) return walk.truncated = true, walk;
    width = le32(bytes + 18);
    height = le32(bytes + 22);
    if (height >= 0x80000000u) height = 0x100000000u - height;  // stored top row first
    bits = le16(bytes + 28);
    compression = le32(bytes + 30);
  }
  if (width >= 0x80000000u) {
    walk.damage = "a negative width";
    return walk;
  }
  set_size(&walk, width, height);
  // Run-length encoded rows have no fixed size; uncompressed and bit-field
  // ones do.
  if (compression != 0 && compression != 3 && compression != 6) return walk;
  if (width >= 0x80000000u || bits > 32) return walk;
  const std::uint64_t stride = (width * bits + 31) / 32 * 4;
  const std::uint64_t offset = le32(bytes + 10);
  walk.truncated = offset > size || (height != 0 && stride > (size - offset) / height);
  if (!walk.truncated) walk.pixel_damage = colour_table_damage(bytes, info, width, height, bits, stride, offset);
  return walk;
}

}  // namespace

FileWalk walk_file(PictureFormat format, const std::uint8_t* bytes, std::uint64_t size) {
  switch (format) {
    case PictureFormat::kPng: return walk_png(bytes, size);
    case PictureFormat::kJpeg: return walk_jpeg(bytes, size);
    case PictureFormat::kGif: return walk_gif(bytes, size);
    case PictureFormat::kBmp: return walk_bmp(bytes, size);
    case PictureFormat::kUnknown: break;
  }
  return FileWalk{};
}

}  // namespace norvane_picture
