/*
 * Decides whether a BMP file's headers agree with the file closely enough to load and walk its
 * pixels. The start check decodes the header, and the size checks then compare it with the file's
 * length. The first failing check sets the message, so their order decides what is reported.
 */
#include "bitmap/bitmap_checks.h"

#include "bitmap/row_layout.h"
#include "messages/messages.h"

namespace norvane {

namespace {

bool fail(std::string* err, const char* message) {
  *err = message;
  return false;
}

// Every check is on 64-bit values, so no size, offset or product can wrap.
bool pixel_walk_fits(const BitmapHeader& header) {
  if (header.biWidth < 0) return false;
  const RowLayout layout = row_layout(header);
  // Returns before rows - 1 could wrap below zero.
  if (layout.rows == 0) return true;
  if (layout.width == 0) return false;
  // The last row need not carry its padding: 3 rows with a stride of 8 and 6 bytes listed need 2 *
  // 8 + 6 = 22.
  const std::uint64_t end = (layout.rows - 1) * layout.stride + layout.listed_from_bytes;
  return end <= header.biSizeImage;
}

}  // namespace

bool check_bitmap_start(const std::uint8_t* bytes, std::uint64_t got, BitmapHeader* header, std::string* err) {
  // A short file is judged only on the bytes it has.
  if (got < 2 || bytes[0] != 'B' || bytes[1] != 'M') return fail(err, kNotBmpMessage);
  if (got < kBitmapHeaderBytes) return fail(err, kHeaderCorruptedMessage);
  *header = parse_bitmap_header(bytes);
  if (header->biSize != 40) return fail(err, kHeaderCorruptedMessage);
  return true;
}

bool check_bitmap_sizes(const BitmapHeader& header, std::uint64_t length, std::string* err) {
  if (header.bfSize != length) return fail(err, kFileSizeMessage);
  // The first test keeps the subtraction from wrapping.
  if (header.bfOffBits > length || header.biSizeImage != length - header.bfOffBits) {
    return fail(err, kImageSizeMessage);
  }
  if (header.biBitCount != 4 && header.biBitCount != 24) return fail(err, kBitCountMessage);
  if (!pixel_walk_fits(header)) return fail(err, kImageSizeMessage);
  return true;
}

}  // namespace norvane
