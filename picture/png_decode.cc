#include "picture/png_decode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "picture/checksums.h"
#include "picture/exif_orientation.h"
#include "picture/inflate_stream.h"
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

// Written as selects rather than branches: the choice follows the picture
// and a branch on it is mispredicted about as often as not.
inline std::uint8_t paeth(int a, int b, int c) {
  const int pa = std::abs(b - c);
  const int pb = std::abs(a - c);
  const int pc = std::abs(a + b - 2 * c);
  const int near_bc = pb <= pc ? b : c;
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : near_bc);
}

// Undoes the Paeth filter of one row in place, `prior` the row above.
template <typename Step>
inline void unpaeth(std::uint8_t* row, const std::uint8_t* prior, std::uint64_t length, Step step) {
  // The first pixel has zeros at its left and corner: Paeth gives the one above.
  const std::uint64_t first = std::min<std::uint64_t>(step, length);
  for (std::uint64_t i = 0; i < first; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
  for (std::uint64_t i = first; i < length; ++i) {
    row[i] = static_cast<std::uint8_t>(row[i] + paeth(row[i - step], prior[i], prior[i - step]));
  }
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
      // A known step lets the compiler run the pixel's channels side by side.
      if (step == 3) {
        unpaeth(row, prior, length, std::integral_constant<std::uint64_t, 3>{});
      } else if (step == 4) {
        unpaeth(row, prior, length, std::integral_constant<std::uint64_t, 4>{});
      } else {
        unpaeth(row, prior, length, step);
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

// Takes the inflated bytes as they come: each row, once whole, is unfiltered
// against the one above it and put straight into the pixels, so that the
// filtered image is never held whole.
struct RowSink {
  const Header* h = nullptr;
  std::uint8_t* pixels = nullptr;
  unsigned channels = 0;
  std::uint64_t step = 0;  // bytes per pixel, at least 1, as filters count them
  int pass = -1;           // the pass being read, -1 before the first
  std::uint64_t columns = 0, rows = 0, length = 0, y = 0;
  std::unique_ptr<std::uint8_t[]> row, prior;  // a filter byte and a row's bytes each
  std::uint64_t filled = 0;
  bool has_prior = false;
  bool bad_filter = false;  // told once the stream is known whole

  // Moves to the next pass with rows; false past the last.
  bool next_pass() {
    while (++pass < (h->interlaced ? 7 : 1)) {
      const Pass p = h->interlaced ? kAdam7[pass] : kWhole;
      columns = pass_count(h->width, p.x0, p.dx);
      rows = pass_count(h->height, p.y0, p.dy);
      if (columns == 0 || rows == 0) continue;
      length = row_bytes(*h, columns);
      y = 0;
      has_prior = false;
      return true;
    }
    return false;
  }

  void row_done() {
    if (!unfilter(row[0], row.get() + 1, has_prior ? prior.get() + 1 : nullptr, length, step)) {
      bad_filter = true;
      return;
    }
    const Pass p = h->interlaced ? kAdam7[pass] : kWhole;
    std::uint8_t* to = pixels + ((p.y0 + y * p.dy) * h->width + p.x0) * channels;
    put_row(*h, row.get() + 1, columns, to, p.dx * channels, channels);
    row.swap(prior);
    has_prior = true;
    filled = 0;
    if (++y == rows) next_pass();
  }

  // The inflater stops at the size the header needs: no byte comes past
  // the last pass's last row.
  static bool take(void* context, const std::uint8_t* bytes, std::uint64_t size) {
    RowSink* s = static_cast<RowSink*>(context);
    while (size > 0 && !s->bad_filter && s->pass < (s->h->interlaced ? 7 : 1)) {
      std::uint64_t n = 1 + s->length - s->filled;
      if (n > size) n = size;
      std::memcpy(s->row.get() + s->filled, bytes, n);
      s->filled += n;
      bytes += n;
      size -= n;
      if (s->filled == 1 + s->length) s->row_done();
    }
    return true;
  }
};

}  // namespace

bool decode_png(const std::uint8_t* bytes, std::uint64_t size, DecodedPicture* picture, norvane::Failure* err) {
  std::unique_ptr<Header> h(new (std::nothrow) Header);
  if (!h) return no_memory(err);
  // The image data read in place, across its chunks.
  std::vector<ByteSpan> compressed;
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
        ByteSpan span;
        span.data = data;
        span.size = length;
        compressed.push_back(span);
      } catch (const std::bad_alloc&) {
        return no_memory(err);
      }
    } else {
      seen_end = true;
    }
  }
  if (compressed.empty()) return damaged(err, "no IDAT");

  const unsigned channels = h->colour == 4 || h->colour == 6 || h->keyed || h->palette_alpha ? 4 : 3;
  std::shared_ptr<std::uint8_t> pixels(new (std::nothrow) std::uint8_t[h->width * h->height * channels],
                                       std::default_delete<std::uint8_t[]>());
  if (!pixels) return no_memory(err);
  RowSink rows;
  rows.h = h.get();
  rows.pixels = pixels.get();
  rows.channels = channels;
  rows.step = h->depth == 16 ? 2 * h->samples : (h->samples * h->depth + 7) / 8;
  const std::uint64_t widest = row_bytes(*h, h->width);
  rows.row.reset(new (std::nothrow) std::uint8_t[1 + widest]);
  rows.prior.reset(new (std::nothrow) std::uint8_t[1 + widest]);
  if (!rows.row || !rows.prior) return no_memory(err);
  rows.next_pass();

  // Inflated no further than the header's size needs.
  const std::uint64_t needed = bytes_needed(*h);
  const StreamOutcome inflated =
      inflate_stream(compressed.data(), compressed.size(), !h->raw_deflate, needed, &RowSink::take, &rows);
  if (!inflated.ok) {
    if (inflated.error != nullptr && std::strcmp(inflated.error, "not enough memory") == 0) return no_memory(err);
    return damaged(err, inflated.error != nullptr ? inflated.error : "zlib corrupt");
  }
  if (inflated.produced < needed) return damaged(err, "its image data ends before its last row");
  if (!h->raw_deflate) {
    if (!inflated.has_check) return damaged(err, "its compressed stream ends without its Adler-32");
    if (!inflated.check_matches) return damaged(err, "its compressed stream's Adler-32 does not match");
  }
  if (rows.bad_filter) return damaged(err, "invalid filter");
  picture->pixels = pixels;
  picture->width = h->width;
  picture->height = h->height;
  picture->channels = channels;
  picture->format = PictureFormat::kPng;
  picture->orientation = h->orientation;
  return true;
}

}  // namespace norvane_picture
