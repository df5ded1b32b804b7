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
  norvane::ReplacementFile out;
  if (!norvane::begin_replacement(path, &out)) {
    *err = "cannot create " + path;
    return false;
  }
  if (std::fwrite(encoded.bytes.data(), 1, encoded.bytes.size(), out.file) != encoded.bytes.size()) {
    norvane::abandon_replacement(&out);
    *err = "cannot write " + path;
    return false;
  }
  switch (norvane::finish_replacement(&out)) {
    case norvane::FinishResult::kReplaced:
      return true;
    case norvane::FinishResult::kWriteFailed:
      *err = "cannot write " + path;
      return false;
    case norvane::FinishResult::kMoveRefused:
      break;
  }
  *err = "cannot create " + path;
  return false;
}

}  // namespace norvane_view
