#include "bitmap/bitmap_reader.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "platform/input_file.h"

namespace norvane {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

bool fail(std::string* err, const char* message) {
  *err = message;
  return false;
}

bool fail_with_path(std::string* err, const char* before, const std::string& path) {
  *err = before;
  *err += path;
  *err += '!';
  return false;
}

// Every check is on 64-bit values, so no size, offset or product can wrap.
bool pixel_walk_fits(const BitmapHeader& header) {
  if (header.biWidth < 0) return false;
  const RowLayout layout = row_layout(header);
  if (layout.rows == 0) return true;
  if (header.biWidth == 0) return false;
  const std::uint64_t end = (layout.rows - 1) * layout.stride + layout.bytes_read;
  return end <= header.biSizeImage;
}

}  // namespace

bool read_bitmap(const std::string& path, LoadedBitmap* bitmap, std::string* err) {
  // fopen() accepts a folder on POSIX; it is no more a bitmap there than on
  // Windows, where the open itself fails.
  if (is_directory(path)) return fail_with_path(err, "Cannot open ", path);
  InputFile file(std::fopen(path.c_str(), "rb"));
  if (!file) return fail_with_path(err, "Cannot open ", path);

  std::uint8_t bytes[kBitmapHeaderBytes];
  const std::size_t got = std::fread(bytes, 1, sizeof bytes, file.get());
  if (std::ferror(file.get())) return fail_with_path(err, "Cannot read ", path);
  // A short file is judged only on the bytes it has.
  if (got < 2 || bytes[0] != 'B' || bytes[1] != 'M') return fail(err, "Not an BMP file!");
  if (got < kBitmapHeaderBytes) return fail(err, "BMP header corrupted!");
  const BitmapHeader header = parse_bitmap_header(bytes);
  if (header.biSize != 40) return fail(err, "BMP header corrupted!");

  std::uint64_t length = 0;
  if (!file_length(file.get(), &length)) return fail_with_path(err, "Cannot read ", path);
  if (header.bfSize != length) return fail(err, "Incorrect BMP file size!");
  if (header.bfOffBits > length || header.biSizeImage != length - header.bfOffBits) {
    return fail(err, "Incorrect BMP image size!");
  }
  if (header.biBitCount != 4 && header.biBitCount != 24) {
    return fail(err, "Only 4bpp bitmaps are supported!");
  }
  if (!pixel_walk_fits(header)) return fail(err, "Incorrect BMP image size!");

  PixelArray pixels;
  if (!allocate_pixel_array(header.biSizeImage, &pixels)) {
    return fail(err, "Not enough memory to read BMP data!");
  }
  if (pixels.size > 0) {
    if (!seek_from_start(file.get(), header.bfOffBits) ||
        std::fread(pixels.data.get(), 1, static_cast<std::size_t>(pixels.size), file.get()) != pixels.size) {
      return fail_with_path(err, "Cannot read ", path);
    }
  }
  bitmap->header = header;
  bitmap->pixels = std::move(pixels);
  return true;
}

}  // namespace norvane
