#include "preview/size_cap.h"

#include "preview/preview_messages.h"

namespace norvane_preview {

bool check_not_too_large(const std::string& name, std::uint64_t width, std::uint64_t height,
                         std::uint64_t scale, std::string* err) {
  // Each factor is checked before it multiplies, so that nothing wraps.
  const bool too_large = width > kMaxPixels || height > kMaxPixels || width * height > kMaxPixels ||
                         scale > kMaxPixels || width * height * scale > kMaxPixels ||
                         width * height * scale * scale > kMaxPixels;
  if (!too_large) return true;
  *err = too_large_text(name, width, height, scale);
  return false;
}

bool check_not_empty(const std::string& name, std::uint64_t width, std::uint64_t height, std::string* err) {
  if (height == 0) *err = no_rows_text(name);
  else if (width == 0) *err = no_pixels_text(name);
  return height != 0 && width != 0;
}

bool check_picture_size(const std::string& name, std::uint64_t width, std::uint64_t height, std::uint64_t scale,
                        std::string* err) {
  return check_not_empty(name, width, height, err) && check_not_too_large(name, width, height, scale, err);
}

}  // namespace norvane_preview
