#include "bitmap/bitmap_reader.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "messages/messages.h"
#include "platform/input_file.h"

namespace norvane {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<std::FILE, FileCloser>;

bool fail(std::string* err, std::string message) {
  *err = std::move(message);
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

// Opens `path` and runs every check that comes before the pixel array is
// allocated, in their order; the file stays open for the load.
bool open_and_check(const std::string& path, InputFile* opened, BitmapHeader* checked, std::string* err) {
  // fopen() accepts a folder on POSIX; it is no more a bitmap there than on
  // Windows, where the open itself fails.
  if (is_directory(path)) return fail(err, cannot_open(path));
  InputFile& file = *opened;
  file.reset(std::fopen(path.c_str(), "rb"));
  if (!file) return fail(err, cannot_open(path));

  std::uint8_t bytes[kBitmapHeaderBytes];
  const std::size_t got = std::fread(bytes, 1, sizeof bytes, file.get());
  if (std::ferror(file.get())) return fail(err, cannot_read(path));
  // A short file is judged only on the bytes it has.
  if (got < 2 || bytes[0] != 'B' || bytes[1] != 'M') return fail(err, kNotBmpMessage);
  if (got < kBitmapHeaderBytes) return fail(err, kHeaderCorruptedMessage);
  const BitmapHeader header = parse_bitmap_header(bytes);
  if (header.biSize != 40) return fail(err, kHeaderCorruptedMessage);

  std::uint64_t length = 0;
  if (!file_length(file.get(), &length)) return fail(err, cannot_read(path));
  if (header.bfSize != length) return fail(err, kFileSizeMessage);
  if (header.bfOffBits > length || header.biSizeImage != length - header.bfOffBits) {
    return fail(err, kImageSizeMessage);
  }
  if (header.biBitCount != 4 && header.biBitCount != 24) {
    return fail(err, kBitCountMessage);
  }
  if (!pixel_walk_fits(header)) return fail(err, kImageSizeMessage);
  *checked = header;
  return true;
}

}  // namespace

bool inspect_bitmap(const std::string& path, BitmapHeader* header, std::string* err) {
  InputFile file;
  return open_and_check(path, &file, header, err);
}

bool read_bitmap(const std::string& path, LoadedBitmap* bitmap, std::string* err) {
  InputFile file;
  BitmapHeader header;
  if (!open_and_check(path, &file, &header, err)) return false;

  PixelArray pixels;
  if (!allocate_pixel_array(header.biSizeImage, &pixels)) {
    return fail(err, kNoMemoryMessage);
  }
  if (pixels.size() > 0) {
    if (!seek_from_start(file.get(), header.bfOffBits) ||
        std::fread(pixels.data.get(), 1, static_cast<std::size_t>(pixels.size()), file.get()) != pixels.size()) {
      return fail(err, cannot_read(path));
    }
  }
  bitmap->header = header;
  bitmap->pixels = std::move(pixels);
  return true;
}

}  // namespace norvane
