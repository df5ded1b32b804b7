/*
 * Decodes PNG files or memory blocks into packed 8-bit RGB through stb_image, whose implementation
 * the macro before its include compiles here. Both entry points end in one helper, which copies
 * the pixels and frees stb's buffer.
 */
#include "tests/png_decoder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
// Any picture within the view's size cap, which is wider than stb's default limit.
#define STBI_MAX_DIMENSIONS (1 << 28)
#include <stb_image.h>

namespace norvane_view {

namespace {

bool keep_decoded(stbi_uc* data, int width, int height, norvane_preview::Image* image) {
  if (data == nullptr) return false;
  image->width = static_cast<std::uint64_t>(width);
  image->height = static_cast<std::uint64_t>(height);
  // Width and height are 64-bit by now, so the byte count is not worked out in int.
  image->rgb.assign(data, data + 3 * image->width * image->height);
  stbi_image_free(data);
  return true;
}

}  // namespace

bool decode_png(const std::string& path, norvane_preview::Image* image) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
  return keep_decoded(data, width, height, image);
}

bool decode_png_data(const std::uint8_t* data, std::size_t size, norvane_preview::Image* image) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 3);
  return keep_decoded(decoded, width, height, image);
}

norvane::Rgb pixel_at(const norvane_preview::Image& image, std::uint64_t x, std::uint64_t y) {
  // Rows follow each other without padding: in an image 4 wide, pixel (1, 2) starts at byte 3 * (2
  // * 4 + 1) = 27.
  const std::uint8_t* p = image.rgb.data() + 3 * (y * image.width + x);
  return norvane::Rgb{p[0], p[1], p[2]};
}

}  // namespace norvane_view
