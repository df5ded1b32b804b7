/*
 * Expands packed row bytes into one value per pixel, after checking that enough bytes are held for
 * the stated rows.
 */
#include "preview/unpack.h"

#include "header_out/irgb_palette.h"
#include "preview/preview_messages.h"
#include "preview/sized_bytes.h"

namespace norvane_preview {

bool unpack_rows(const HeaderRows& rows, bool high_first, Picture* picture, norvane::Failure* failure) {
  const std::uint64_t count = rows.row_bytes * rows.rows;
  // Bytes beyond the count are tolerated and ignored; fewer would make the loop read past the
  // vector.
  if (rows.bytes.size() < count) {
    *failure = norvane::Failure{norvane::FailureKind::kRefused, kFewerRowBytes};
    return false;
  }
  picture->width = 2 * rows.row_bytes;
  picture->height = rows.rows;
  picture->palette = norvane::irgb_palette();
  picture->irgb = true;
  if (!resize_bytes(&picture->values, 2 * count, failure)) return false;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint8_t high = rows.bytes[i] >> 4;
    const std::uint8_t low = rows.bytes[i] & 0x0F;
    // The byte 0x1F gives the pixels 1, 15 when `high_first`, and 15, 1 otherwise.
    picture->values[2 * i] = high_first ? high : low;
    picture->values[2 * i + 1] = high_first ? low : high;
  }
  return true;
}

}  // namespace norvane_preview
