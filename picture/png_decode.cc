#include "picture/png_decode.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "picture/checksums.h"
#include "picture/exif_orientation.h"
#include "picture/inflate.h"
#include "picture/picture_messages.h"

namespace norvane_picture {

namespace {

std::uint64_t be32(const std::uint8_t* p) {
  return std::uint64_t{p[0]} << 24 | std::uint64_t{p[1]} << 16 | std::uint64_t{p[2]} << 8 | p[3];
}

bool damaged(norvane::Failure* err, const std::string& why) {
  err->kind = norvane::FailureKind::kDamaged;
  err->text = "a damaged PNG picture that cannot be decoded (" + why + ")";
  return false;
}

bool no_memory(norvane::Failure* err) {
  err->kind = norvane::FailureKind::kNoMemory;
  err->text = kNoDecodeMemory;
  return false;
}

std::string printable(const std::uint8_t* type) {
  std::string name(reinterpret_cast<const char*>(type), 4);
  for (char& c : name) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  return name;
}

// What IHDR and the chunks before IDAT say.
struct Header {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  unsigned depth = 0;
  unsigned colour = 0;
  bool interlaced = false;
  unsigned samples = 0;  // per pixel, as stored
  bool raw_deflate = false;  // CgBI: a deflate stream without zlib's header and check
  std::uint8_t palette[256][4] = {};
  unsigned palette_size = 0;
  bool keyed = false;  // a tRNS colour key (grey or RGB)
  std::uint32_t key[3] = {};
  bool palette_alpha = false;
  unsigned orientation = 1;
};

// One pass of the interlacing (the whole picture when not interlaced):
// its first column and row, and the steps between.
struct Pass {
  std::uint64_t x0, y0, dx, dy;
};
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
constexpr Pass kWhole = {0, 0, 1, 1};

std::uint64_t pass_count(std::uint64_t size, std::uint64_t first, std::uint64_t step) {
  return size > first ? (size - first + step - 1) / step : 0;
}

std::uint64_t row_bytes(const Header& h, std::uint64_t columns) { return (columns * h.samples * h.depth + 7) / 8; }

// The inflated bytes the header's size needs: a filter byte and a row's
// bytes for each row of each pass.
std::uint64_t bytes_needed(const Header& h) {
  std::uint64_t total = 0;
  for (int p = 0; p < (h.interlaced ? 7 : 1); ++p) {
    const Pass pass = h.interlaced ? kAdam7[p] : kWhole;
    const std::uint64_t columns = pass_count(h.width, pass.x0, pass.dx);
    const std::uint64_t rows = pass_count(h.height, pass.y0, pass.dy);
    if (columns != 0 && rows != 0) total += rows * (1 + row_bytes(h, columns));
  }
  return total;
}

std::uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes one row's filter in place, `prior` the row above unfiltered (null
// for a pass's first row, which has zeros above it).
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior, std::uint64_t length,
              std::uint64_t step) {
  if (filter > 4) return false;
  if (prior == nullptr) {
    // Above the first row is zero: up adds nothing, average half the left, Paeth the left.
    if (filter == 2) return true;
    if (filter == 3) {
      for (std::uint64_t i = step; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - step] / 2);
      return true;
    }
    if (filter == 4) filter = 1;
  }
  switch (filter) {
    case 1:
      for (std::uint64_t i = step; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - step]);
      break;
    case 2:
      for (std::uint64_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
      break;
    case 3:
      for (std::uint64_t i = 0; i < length; ++i) {
        const int left = i >= step ? row[i - step] : 0;
        row[i] = static_cast<std::uint8_t>(row[i] + (left + prior[i]) / 2);
      }
      break;
    case 4:
      for (std::uint64_t i = 0; i < length; ++i) {
        const int left = i >= step ? row[i - step] : 0;
        const int corner = i >= step ? prior[i - step] : 0;
        row[i] = static_cast<std::uint8_t>(row[i] + paeth(left, prior[i], corner));
      }
      break;
    default:
      break;
  }
  return true;
}

// 16 bits to 8, rounded to the nearest: 65535 is 255, 32896 is 128.
std::uint8_t round_to_8(std::uint32_t value) { return static_cast<std::uint8_t>((value * 255 + 32767) / 65535); }

// Sample `i` of an unfiltered row, at its own depth.
std::uint32_t sample(const std::uint8_t* row, std::uint64_t i, unsigned depth) {
  if (depth == 16) return std::uint32_t{row[2 * i]} << 8 | row[2 * i + 1];
  if (depth == 8) return row[i];
  const std::uint64_t bit = i * depth;
  return (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
}

// A sample at 8 bits: a low depth scaled to the full range, 16 rounded.
std::uint8_t to_8(std::uint32_t value, unsigned depth) {
  if (depth == 16) return round_to_8(value);
  return static_cast<std::uint8_t>(value * (255 / ((1u << depth) - 1)));
}

// Writes a pass's unfiltered row as pixels of `channels` (3 or 4) bytes.
void put_row(const Header& h, const std::uint8_t* row, std::uint64_t columns, std::uint8_t* out,
             std::uint64_t out_step, unsigned channels) {
  // 8-bit RGB and RGBA, the most met, as stored.
  if (h.depth == 8 && !h.keyed && (h.colour == 2 || h.colour == 6) && h.samples == channels) {
    for (std::uint64_t i = 0; i < columns; ++i, out += out_step, row += channels) std::memcpy(out, row, channels);
    return;
  }
  for (std::uint64_t i = 0; i < columns; ++i, out += out_step) {
    std::uint8_t rgba[4] = {0, 0, 0, 255};
    const std::uint64_t s = i * h.samples;
    switch (h.colour) {
      case 0: {
        const std::uint32_t g = sample(row, s, h.depth);
        rgba[0] = rgba[1] = rgba[2] = to_8(g, h.depth);
        if (h.keyed && g == h.key[0]) rgba[3] = 0;
        break;
      }
      case 2: {
        std::uint32_t v[3];
        for (int c = 0; c < 3; ++c) rgba[c] = to_8(v[c] = sample(row, s + c, h.depth), h.depth);
        if (h.keyed && v[0] == h.key[0] && v[1] == h.key[1] && v[2] == h.key[2]) rgba[3] = 0;
        break;
      }
      case 3: {
        const std::uint32_t index = sample(row, s, h.depth);
        // An index past the palette is opaque black.
        if (index < h.palette_size) std::memcpy(rgba, h.palette[index], 4);
        break;
      }
      case 4:
        rgba[0] = rgba[1] = rgba[2] = to_8(sample(row, s, h.depth), h.depth);
        rgba[3] = to_8(sample(row, s + 1, h.depth), h.depth);
        break;
      default:
        for (int c = 0; c < 4; ++c) rgba[c] = to_8(sample(row, s + c, h.depth), h.depth);
        break;
    }
    std::memcpy(out, rgba, channels);
  }
}

bool read_header(const std::uint8_t* data, std::uint64_t length, Header* h, norvane::Failure* err) {
  if (length != 13) return damaged(err, "bad IHDR len");
  h->width = be32(data);
  h->height = be32(data + 4);
  h->depth = data[8];
  h->colour = data[9];
  static const unsigned kSamples[7] = {1, 0, 3, 1, 2, 0, 4};
  if (h->colour > 6 || kSamples[h->colour] == 0) return damaged(err, "bad ctype");
  h->samples = kSamples[h->colour];
  const unsigned d = h->depth;
  const bool depth_ok = h->colour == 0   ? d == 1 || d == 2 || d == 4 || d == 8 || d == 16
                        : h->colour == 3 ? d == 1 || d == 2 || d == 4 || d == 8
                                         : d == 8 || d == 16;
  if (!depth_ok) return damaged(err, "a bit depth its colour type does not have");
  if (data[10] != 0) return damaged(err, "bad comp method");
  if (data[11] != 0) return damaged(err, "bad filter method");
  if (data[12] > 1) return damaged(err, "bad interlace method");
  h->interlaced = data[12] == 1;
  if (h->width == 0 || h->height == 0) return damaged(err, "0-pixel image");
  return true;
}

bool read_transparency(const std::uint8_t* data, std::uint64_t length, Header* h, norvane::Failure* err) {
  if (h->colour == 3) {
    if (h->palette_size == 0) return damaged(err, "tRNS before PLTE");
    if (length > h->palette_size) return damaged(err, "bad tRNS len");
    for (std::uint64_t i = 0; i < length; ++i) h->palette[i][3] = data[i];
    h->palette_alpha = true;
    return true;
  }
  if (h->colour == 4 || h->colour == 6) return damaged(err, "tRNS with alpha");
  if (length != 2 * std::uint64_t{h->samples}) return damaged(err, "bad tRNS len");
  for (unsigned c = 0; c < h->samples; ++c) h->key[c] = std::uint32_t{data[2 * c]} << 8 | data[2 * c + 1];
  h->keyed = true;
  return true;
}

}  // namespace

bool decode_png(const std::uint8_t* bytes, std::uint64_t size, DecodedPicture* picture, norvane::Failure* err) {
  std::unique_ptr<Header> h(new (std::nothrow) Header);
  if (!h) return no_memory(err);
  std::vector<std::uint8_t> compressed;
  bool seen_header = false;
  bool seen_end = false;
  for (std::uint64_t at = 8; !seen_end;) {
    if (size < at || size - at < 12) return damaged(err, "no IEND");
    const std::uint64_t length = be32(bytes + at);
    if (length > size - at - 12) return damaged(err, "a chunk past the end of the file");
    const std::uint8_t* type = bytes + at + 4;
    const std::uint8_t* data = type + 4;
    const std::string name = printable(type);
    at += 12 + length;
    const bool read = name == "IHDR" || name == "PLTE" || name == "tRNS" || name == "IDAT" || name == "IEND" ||
                      name == "CgBI" || name == "eXIf";
    const bool critical = (type[0] & 0x20) == 0;
    if (!read && !critical) continue;
    if (!read) return damaged(err, name + " PNG chunk not known");
    if (crc32(type, length + 4) != be32(data + length)) return damaged(err, "its " + name + " chunk's CRC does not match");
    if (name == "CgBI") {
      h->raw_deflate = true;
      continue;
    }
    if (name == "IHDR") {
      if (seen_header) return damaged(err, "multiple IHDR");
      if (!read_header(data, length, h.get(), err)) return false;
      seen_header = true;
      continue;
    }
    if (!seen_header) return damaged(err, "first not IHDR");
    if (name == "PLTE") {
      if (length > 256 * 3 || length % 3 != 0) return damaged(err, "invalid PLTE");
      if (!compressed.empty()) continue;  // after the image data: not the one used
      h->palette_size = static_cast<unsigned>(length / 3);
      for (unsigned i = 0; i < h->palette_size; ++i) {
        std::memcpy(h->palette[i], data + 3 * i, 3);
        h->palette[i][3] = 255;
      }
    } else if (name == "tRNS") {
      if (!compressed.empty()) return damaged(err, "tRNS after IDAT");
      if (!read_transparency(data, length, h.get(), err)) return false;
    } else if (name == "eXIf") {
      h->orientation = exif_orientation(data, length);
    } else if (name == "IDAT") {
      if (h->colour == 3 && h->palette_size == 0) return damaged(err, "no PLTE");
      try {
        compressed.insert(compressed.end(), data, data + length);
      } catch (const std::bad_alloc&) {
        return no_memory(err);
      }
    } else {
      seen_end = true;
    }
  }
  if (compressed.empty()) return damaged(err, "no IDAT");
  const std::uint64_t compressed_size = compressed.size();
  try {
    compressed.resize(compressed_size + kInflateSlack, 0);
  } catch (const std::bad_alloc&) {
    return no_memory(err);
  }

  // Inflated into a buffer of the size the header needs, and no larger.
  const std::uint64_t needed = bytes_needed(*h);
  std::unique_ptr<std::uint8_t, decltype(&std::free)> raw(static_cast<std::uint8_t*>(std::malloc(needed)), std::free);
  if (!raw) return no_memory(err);
  const InflateOutcome inflated = inflate_bounded(compressed.data(), compressed_size, !h->raw_deflate, raw.get(), needed);
  if (!inflated.ok) return damaged(err, inflated.error);
  if (inflated.produced < needed) return damaged(err, "its image data ends before its last row");
  if (!h->raw_deflate) {
    if (compressed_size - inflated.end < 4) return damaged(err, "its compressed stream ends without its Adler-32");
    if (adler32(raw.get(), needed) != be32(compressed.data() + inflated.end)) {
      return damaged(err, "its compressed stream's Adler-32 does not match");
    }
  }
  std::vector<std::uint8_t>().swap(compressed);

  const unsigned channels = h->colour == 4 || h->colour == 6 || h->keyed || h->palette_alpha ? 4 : 3;
  std::shared_ptr<std::uint8_t> pixels(static_cast<std::uint8_t*>(std::malloc(h->width * h->height * channels)),
                                       std::free);
  if (!pixels) return no_memory(err);
  std::uint8_t* out = pixels.get();
  const std::uint64_t step = h->depth == 16 ? 2 * h->samples : (h->samples * h->depth + 7) / 8;
  std::uint8_t* row = raw.get();
  for (int p = 0; p < (h->interlaced ? 7 : 1); ++p) {
    const Pass pass = h->interlaced ? kAdam7[p] : kWhole;
    const std::uint64_t columns = pass_count(h->width, pass.x0, pass.dx);
    const std::uint64_t rows = pass_count(h->height, pass.y0, pass.dy);
    if (columns == 0 || rows == 0) continue;
    const std::uint64_t length = row_bytes(*h, columns);
    const std::uint8_t* prior = nullptr;
    for (std::uint64_t y = 0; y < rows; ++y, row += 1 + length) {
      if (!unfilter(row[0], row + 1, prior, length, step)) return damaged(err, "invalid filter");
      prior = row + 1;
      std::uint8_t* to = out + ((pass.y0 + y * pass.dy) * h->width + pass.x0) * channels;
      put_row(*h, row + 1, columns, to, pass.dx * channels, channels);
    }
  }
  picture->pixels = pixels;
  picture->width = h->width;
  picture->height = h->height;
  picture->channels = channels;
  picture->format = PictureFormat::kPng;
  picture->orientation = h->orientation;
  return true;
}

}  // namespace norvane_picture
