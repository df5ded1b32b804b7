/*
 * Refuses pictures that are empty or would exceed the pixel cap once scaled, filling `*failure`
 * only on refusal.
 */
#include "preview/size_cap.h"

#include "preview/preview_messages.h"

namespace norvane_preview {

// The cap itself is allowed: 256 by 256 at scale 64 is 2^16 * 2^12 = 2^28 and passes. Every
// product formed has two factors of at most 2^28, so it stays within 2^56.
bool check_not_too_large(const std::string& name, std::uint64_t width, std::uint64_t height,
                         std::uint64_t scale, norvane::Failure* failure) {
  // Each factor is checked before it multiplies, so that nothing wraps.
  const bool too_large = width > kMaxPixels || height > kMaxPixels || width * height > kMaxPixels ||
                         scale > kMaxPixels || width * height * scale > kMaxPixels ||
                         width * height * scale * scale > kMaxPixels;
  if (!too_large) return true;
  *failure = norvane::Failure{norvane::FailureKind::kRefused, too_large_text(name, width, height, scale)};
  return false;
}

bool check_not_empty(const std::string& name, std::uint64_t width, std::uint64_t height, norvane::Failure* failure) {
  // Height is tested first, so a picture of 0 by 0 is reported as having no rows.
  if (height == 0) *failure = norvane::Failure{norvane::FailureKind::kRefused, no_rows_text(name)};
  else if (width == 0) *failure = norvane::Failure{norvane::FailureKind::kRefused, no_pixels_text(name)};
  return height != 0 && width != 0;
}

bool check_picture_size(const std::string& name, std::uint64_t width, std::uint64_t height, std::uint64_t scale,
                        norvane::Failure* failure) {
  // Emptiness goes first because a zero side makes the products zero, which the cap alone would
  // accept.
  return check_not_empty(name, width, height, failure) && check_not_too_large(name, width, height, scale, failure);
}

}  // namespace norvane_preview
