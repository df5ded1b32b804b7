#include "view/png_output.h"

#include <cstdio>
#include <exception>
#include <vector>

#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "platform/replace_file.h"

namespace norvane_view {

namespace {

struct Encoded {
  std::vector<std::uint8_t> bytes;
  bool ok = true;
};

// Called from C code: nothing may be thrown through it.
void keep_bytes(void* context, void* data, int size) {
  Encoded* encoded = static_cast<Encoded*>(context);
  if (size <= 0) return;
  try {
    const std::uint8_t* first = static_cast<const std::uint8_t*>(data);
    encoded->bytes.insert(encoded->bytes.end(), first, first + size);
  } catch (const std::exception&) {
    encoded->ok = false;
  }
}

}  // namespace

bool write_png(const std::string& path, const Image& image, std::string* err) {
  // The encoder counts in int; the picture limit keeps every size far below.
  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);
  // Encoded whole before the target is touched: where the folder refuses new
  // files the target itself is rewritten, and only a write can fail then.
  Encoded encoded;
  if (stbi_write_png_to_func(&keep_bytes, &encoded, width, height, 3, image.rgb.data(), 3 * width) == 0 ||
      !encoded.ok) {
    *err = "not enough memory to encode " + path;
    return false;
  }
  const norvane::ReplaceOutcome outcome = norvane::replace_file(path, [&encoded](std::FILE* file) {
    return std::fwrite(encoded.bytes.data(), 1, encoded.bytes.size(), file) == encoded.bytes.size();
  });
  if (outcome == norvane::ReplaceOutcome::kCannotCreate) *err = "cannot create " + path;
  if (outcome == norvane::ReplaceOutcome::kCannotWrite) *err = "cannot write " + path;
  return outcome == norvane::ReplaceOutcome::kReplaced;
}

}  // namespace norvane_view
