/*
 * Turns two kinds of BMP, those with a 12-byte information header and run-length encoded ones,
 * into uncompressed bitmaps with a 40-byte header. rewrite_bmp picks the path from the header's
 * size and compression fields; both paths lay out the result with start_bitmap, then fill in
 * palette and pixels. True with an empty out means that nothing was rewritten and the input is
 * left for the decoder to judge; false comes with err filled in.
 */
#include "picture/bmp_rewrite.h"

#include <cstring>
#include <new>
#include <string>

#include "picture/picture_messages.h"

namespace norvane_picture {

namespace {

// Joining single bytes makes the host's byte order and alignment irrelevant, and the 64-bit result
// keeps sums such as 14 + info from wrapping.
std::uint64_t le16(const std::uint8_t* p) { return std::uint64_t{p[0]} | std::uint64_t{p[1]} << 8; }
std::uint64_t le32(const std::uint8_t* p) { return le16(p) | le16(p + 2) << 16; }

void put16(std::uint8_t* p, std::uint64_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint64_t v) {
  put16(p, v);
  put16(p + 2, v >> 16);
}

bool damaged(norvane::Failure* err, const std::string& why) {
  err->kind = norvane::FailureKind::kDamaged;
  err->text = "a damaged BMP picture that cannot be decoded (" + why + ")";
  return false;
}

// A file and 40-byte information header, uncompressed, for `width` by
// `height` (bottom row first) at `bits`, with `colours` 4-byte entries
// and `pixel_bytes` bytes after them, all zero.
bool start_bitmap(std::vector<std::uint8_t>* out, std::uint64_t width, std::uint64_t height, unsigned bits,
                  std::uint64_t colours, std::uint64_t pixel_bytes) {
  // 54 is the 14-byte file header plus the 40-byte information header; with 16 colours the pixels
  // start at 54 + 64 = 118.
  const std::uint64_t offset = 54 + 4 * colours;
  try {
    // The zeros count as values too: the compression field stays 0 for uncompressed, and pixels
    // that are never drawn keep index 0.
    out->assign(offset + pixel_bytes, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::uint8_t* b = out->data();
  b[0] = 'B';
  b[1] = 'M';
  put32(b + 2, out->size());
  put32(b + 10, offset);
  put32(b + 14, 40);
  put32(b + 18, width);
  put32(b + 22, height);
  put16(b + 26, 1);
  put16(b + 28, bits);
  put32(b + 34, pixel_bytes);
  put32(b + 46, colours);
  return true;
}

bool no_memory(norvane::Failure* err) {
  err->kind = norvane::FailureKind::kNoMemory;
  err->text = kNoDecodeMemory;
  return false;
}

bool rewrite_os2(const std::uint8_t* bytes, std::uint64_t size, std::vector<std::uint8_t>* out, norvane::Failure* err) {
  if (size < 26) return true;  // the decoder judges
  const std::uint64_t offset = le32(bytes + 10);
  const unsigned bits = static_cast<unsigned>(le16(bytes + 24));
  if (offset < 26 || offset > size) return true;
  // This header has no colour count, so the gap before the pixels gives it: offset 74 makes (74 -
  // 26) / 3 = 16 entries.
  std::uint64_t colours = bits <= 8 ? (offset - 26) / 3 : 0;
  if (bits <= 8 && colours > (1u << bits)) colours = 1u << bits;
  if (!start_bitmap(out, le16(bytes + 18), le16(bytes + 20), bits, colours, size - offset)) return no_memory(err);
  // Three-byte entries become four-byte ones; the fourth byte stays zero.
  for (std::uint64_t i = 0; i < colours; ++i) std::memcpy(out->data() + 54 + 4 * i, bytes + 26 + 3 * i, 3);
  std::memcpy(out->data() + 54 + 4 * colours, bytes + offset, size - offset);
  return true;
}

bool rewrite_run_length(const std::uint8_t* bytes, std::uint64_t size, std::uint64_t compression,
                        std::vector<std::uint8_t>* out, norvane::Failure* err) {
  const std::uint64_t info = le32(bytes + 14);
  const std::uint64_t width = le32(bytes + 18);
  const std::uint64_t height = le32(bytes + 22);
  const unsigned bits = static_cast<unsigned>(le16(bytes + 28));
  const bool four = compression == 2;
  if (bits != (four ? 4u : 8u)) return damaged(err, "run-length encoding at a bit count it does not have");
  // The field is signed in the file but read here as unsigned, so a negative number shows as one
  // with the top bit set.
  if (width >= 0x80000000u) return damaged(err, "a negative width");
  if (height >= 0x80000000u) return damaged(err, "a run-length encoded bitmap stored top row first");
  const std::uint64_t offset = le32(bytes + 10);
  if (offset > size || 14 + info > offset) return damaged(err, "its pixels' offset is inside its headers");
  std::uint64_t colours = size >= 50 ? le32(bytes + 46) : 0;
  if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
  // Keeps the palette copy below within the space between the headers and the pixels, whatever
  // count the file claims.
  if (colours > (offset - 14 - info) / 4) colours = (offset - 14 - info) / 4;
  // Rows are padded to a multiple of four bytes: a width of 5 gives 8.
  const std::uint64_t stride = (width + 3) / 4 * 4;
  // Every index the decoder may meet has an entry: those past the file's are black.
  if (!start_bitmap(out, width, height, 8, 256, stride * height)) return no_memory(err);
  std::memcpy(out->data() + 54, bytes + 14 + info, 4 * colours);
  std::uint8_t* pixels = out->data() + 54 + 4 * 256;
  std::uint64_t x = 0;
  std::uint64_t y = 0;  // from the bottom row
  const auto put = [&](std::uint8_t index) {
    // An index outside the picture is dropped, but x still moves on, so runs and stored indices
    // cannot write past the pixels.
    if (x < width && y < height) pixels[y * stride + x] = index;
    ++x;
  };
  for (std::uint64_t at = offset;;) {
    // Also catches a file that stops without the end code, since only that code returns true.
    if (size - at < 2) {
      // Drops the half-drawn bitmap, so a failure leaves out empty.
      out->clear();
      err->kind = norvane::FailureKind::kTruncated;
      err->text = "truncated: the file ends inside its BMP picture";
      return false;
    }
    const unsigned count = bytes[at];
    const unsigned value = bytes[at + 1];
    at += 2;
    if (count > 0) {
      // A run: one index, or two alternating at 4 bits, high nibble first.
      for (unsigned i = 0; i < count && x < width; ++i) put(four ? (i % 2 == 0 ? value >> 4 : value & 15) : value);
      continue;
    }
    if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (size - at < 2) continue;  // the next pass finds the file's end
      // A jump: the pixels passed over keep index 0.
      x += bytes[at];
      y += bytes[at + 1];
      at += 2;
    } else {
      // Indices as stored, padded to an even number of bytes.
      const std::uint64_t stored = four ? (value + 1) / 2 : value;
      // Five indices at 4 bits take 3 bytes and are padded to 4; skipping the pad byte keeps the
      // next code aligned.
      const std::uint64_t padded = stored + stored % 2;
      if (size - at < padded) at = size;  // the next pass finds the file's end
      else {
        for (unsigned i = 0; i < value; ++i) {
          put(four ? (i % 2 == 0 ? bytes[at + i / 2] >> 4 : bytes[at + i / 2] & 15) : bytes[at + i]);
        }
        at += padded;
      }
    }
    if (y > height) y = height;  // past the top: nothing more is drawn
    if (x > width) x = width;
  }
}

}  // namespace

bool rewrite_bmp(const std::uint8_t* bytes, std::uint64_t size, std::vector<std::uint8_t>* out, norvane::Failure* err) {
  out->clear();
  // The size field ends at byte 18 and the compression field at byte 34, so each length is checked
  // before its field is read.
  if (size < 18) return true;
  const std::uint64_t info = le32(bytes + 14);
  if (info == 12) return rewrite_os2(bytes, size, out, err);
  if (info < 40 || size < 34) return true;
  const std::uint64_t compression = le32(bytes + 30);
  if (compression == 1 || compression == 2) return rewrite_run_length(bytes, size, compression, out, err);
  return true;
}

}  // namespace norvane_picture
