/*
 * Reads PNG files back into RGB for comparison, with the stb_image implementation compiled in here
 * for PNG alone.
 */
#include "view/png_decoder_for_tests.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace norvane_view {

bool decode_png(const std::string& path, norvane_preview::Image* image) {
  int width = 0, height = 0, channels = 0;
  // The final 3 asks for three channels, whatever the file stores.
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
  if (data == nullptr) return false;
  image->width = static_cast<std::uint64_t>(width);
  image->height = static_cast<std::uint64_t>(height);
  // Copied, because the decoder's buffer is freed next.
  image->rgb.assign(data, data + 3 * image->width * image->height);
  stbi_image_free(data);
  return true;
}

// Unchecked: `x` and `y` must lie inside the image.
norvane_preview::Rgb pixel_at(const norvane_preview::Image& image, std::uint64_t x, std::uint64_t y) {
  const std::uint8_t* p = image.rgb.data() + 3 * (y * image.width + x);
  return norvane_preview::Rgb{p[0], p[1], p[2]};
}

}  // namespace norvane_view
