#include "view/png_output.h"

#include <cstdio>

#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "platform/replace_file.h"

namespace norvane_view {

namespace {

struct Sink {
  std::FILE* file;
  bool ok;
};

void write_to_sink(void* context, void* data, int size) {
  Sink* sink = static_cast<Sink*>(context);
  if (size > 0 && std::fwrite(data, 1, static_cast<std::size_t>(size), sink->file) != static_cast<std::size_t>(size)) {
    sink->ok = false;
  }
}

}  // namespace

bool write_png(const std::string& path, const Image& image, std::string* err) {
  // The encoder counts in int; the picture limit keeps every size far below.
  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);
  norvane::ReplacementFile out;
  if (!norvane::begin_replacement(path, &out)) {
    *err = "cannot create " + path;
    return false;
  }
  Sink sink{out.file, true};
  const int encoded = stbi_write_png_to_func(&write_to_sink, &sink, width, height, 3, image.rgb.data(), 3 * width);
  if (encoded == 0 || !sink.ok) {
    norvane::abandon_replacement(&out);
    *err = encoded == 0 ? "not enough memory to encode " + path : "cannot write " + path;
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
