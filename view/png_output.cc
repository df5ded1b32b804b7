#include "view/png_output.h"

#include <cstdio>
#include <cstring>
#include <vector>

#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "platform/replace_file.h"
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
  std::string unused;
  encoded->ok = norvane_preview::resize_bytes(&encoded->bytes, used + static_cast<std::size_t>(size), &unused);
  if (encoded->ok) std::memcpy(encoded->bytes.data() + used, data, static_cast<std::size_t>(size));
}

}  // namespace

bool write_png(const std::string& path, const norvane_preview::Image& image, std::string* err) {
  // The encoder counts in int; the picture limit keeps every size far below.
  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);
  // Encoded whole before the target is touched: where the folder refuses new
  // files the target itself is rewritten, and only a write can fail then.
  Encoded encoded;
  if (stbi_write_png_to_func(&keep_bytes, &encoded, width, height, 3, image.rgb.data(), 3 * width) == 0 ||
      !encoded.ok) {
    *err = cannot_encode_text(path);
    return false;
  }
  const norvane::ReplaceOutcome outcome = norvane::replace_file(path, [&encoded](std::FILE* file) {
    return std::fwrite(encoded.bytes.data(), 1, encoded.bytes.size(), file) == encoded.bytes.size();
  });
  if (outcome == norvane::ReplaceOutcome::kCannotCreate) *err = cannot_create_text(path);
  if (outcome == norvane::ReplaceOutcome::kCannotWrite) *err = cannot_write_text(path);
  return outcome == norvane::ReplaceOutcome::kReplaced;
}

}  // namespace norvane_view
