#include "view/png_output.h"

#include <cstring>
#include <utility>
#include <vector>

#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "frontend/output_file.h"
#include "preview/sized_bytes.h"
#include "view/view_messages.h"

namespace norvane_view {

namespace {

struct Encoded {
  std::vector<std::uint8_t> bytes;
  bool ok = true;
};

// Called from C code: nothing may be thrown through it.
void keep_bytes(void* context, void* data, int size) {
  Encoded* encoded = static_cast<Encoded*>(context);
  if (size <= 0 || !encoded->ok) return;
  const std::size_t used = encoded->bytes.size();
  norvane::Failure unused;
  encoded->ok = norvane_preview::resize_bytes(&encoded->bytes, used + static_cast<std::size_t>(size), &unused);
  if (encoded->ok) std::memcpy(encoded->bytes.data() + used, data, static_cast<std::size_t>(size));
}

}  // namespace

bool encode_png(const norvane_preview::Image& image, std::vector<std::uint8_t>* png) {
  // The encoder counts in int; the size cap keeps every size below 2^31.
  // Its own choice of filter sums a row's bytes in an int, which a row of
  // some 8 million pixels overflows: the filter is chosen here instead, "up",
  // under which a scaled picture's repeated rows shrink best.
  stbi_write_force_png_filter = 2;
  stbi_write_png_compression_level = 8;
  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);
  Encoded encoded;
  const bool made =
      stbi_write_png_to_func(&keep_bytes, &encoded, width, height, 3, image.rgb.data(), 3 * width) != 0 && encoded.ok;
  *png = std::move(encoded.bytes);
  return made;
}

bool write_png(const std::string& path, const norvane_preview::Image& image, std::string* err) {
  // Encoded whole before the target is touched: where the folder refuses new
  // files the target itself is rewritten, and only a write can fail then.
  std::vector<std::uint8_t> png;
  if (!encode_png(image, &png)) {
    *err = cannot_encode_text(path);
    return false;
  }
  return norvane_frontend::write_output(path, png, err);
}

}  // namespace norvane_view
