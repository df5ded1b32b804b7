/*
 * Reads a bitmap in two stages: the file is opened and its header checked against the file's
 * length, then the pixel array is allocated and read through the same open handle. Loading must
 * follow a successful open, since it takes the size and offset from the checked header.
 */
#include "reader/bitmap_reader.h"

#include <utility>

#include "bitmap/bitmap_checks.h"
#include "messages/messages.h"
#include "platform/input_file.h"

namespace norvane {

namespace {

// Returning false lets a caller set the message and leave in one statement.
bool fail(std::string* err, std::string message) {
  *err = std::move(message);
  return false;
}

}  // namespace

bool open_checked_bitmap(const std::string& path, CheckedBitmapFile* checked, std::string* err) {
  // fopen() accepts a folder on POSIX; it is no more a bitmap there than on
  // Windows, where the open itself fails.
  if (is_directory(path)) return fail(err, cannot_open(path));
  checked->file.reset(std::fopen(path.c_str(), "rb"));
  std::FILE* file = checked->file.get();
  if (file == nullptr) return fail(err, cannot_open(path));

  std::uint8_t bytes[kBitmapHeaderBytes];
  const std::size_t got = std::fread(bytes, 1, sizeof bytes, file);
  // A short count alone is not a read error: a file smaller than the header gets past this test
  // and goes to check_bitmap_start with the count it gave.
  if (std::ferror(file)) return fail(err, cannot_read(path));
  if (!check_bitmap_start(bytes, got, &checked->header, err)) return false;
  std::uint64_t length = 0;
  if (!file_length(file, &length)) return fail(err, cannot_read(path));
  return check_bitmap_sizes(checked->header, length, err);
}

bool load_pixel_array(const CheckedBitmapFile& checked, const std::string& path, PixelArray* pixels,
                      std::string* err, bool* out_of_memory) {
  *out_of_memory = false;
  if (!allocate_pixel_array(checked.header.biSizeImage, pixels)) {
    *out_of_memory = true;
    return fail(err, kNoMemoryMessage);
  }
  if (pixels->size() > 0) {
    // The header read has moved the file position, so the seek is needed; a short read counts as
    // failure.
    if (!seek_from_start(checked.file.get(), checked.header.bfOffBits) ||
        std::fread(pixels->data.get(), 1, static_cast<std::size_t>(pixels->size()), checked.file.get()) !=
            pixels->size()) {
      return fail(err, cannot_read(path));
    }
  }
  return true;
}

bool read_bitmap(const std::string& path, LoadedBitmap* bitmap, std::string* err) {
  bool out_of_memory = false;
  // Drops the memory flag, leaving the caller only the message to tell the failures apart.
  return read_bitmap(path, bitmap, err, &out_of_memory);
}

bool read_bitmap(const std::string& path, LoadedBitmap* bitmap, std::string* err, bool* out_of_memory) {
  *out_of_memory = false;
  CheckedBitmapFile checked;
  if (!open_checked_bitmap(path, &checked, err)) return false;
  PixelArray pixels;
  if (!load_pixel_array(checked, path, &pixels, err, out_of_memory)) return false;
  // `*bitmap` is written only once everything has succeeded, so a failed read leaves it as it was.
  bitmap->header = checked.header;
  bitmap->pixels = std::move(pixels);
  return true;
}

}  // namespace norvane
