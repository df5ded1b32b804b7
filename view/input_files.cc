#include "view/input_files.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "reader/bitmap_reader.h"
#include "reader/pixel_array.h"
#include "frontend/frontend_messages.h"
#include "frontend/picture_file.h"
#include "messages/messages.h"
#include "picture/composite.h"
#include "picture/decode.h"
#include "picture/picture_format.h"
#include "picture/scale.h"
#include "platform/input_file.h"
#include "preview/preview_messages.h"
#include "preview/shown_name.h"
#include "view/view_messages.h"

namespace norvane_view {

namespace np = norvane_preview;

namespace {

/// An open bitmap file and the pixel array loaded from it.
struct OpenBitmap {
  std::unique_ptr<std::FILE, norvane::InputFileCloser> file;
  norvane::PixelArray pixels;
  bool at_start = true;  ///< Nothing has moved the file from its start.
};

/// The bitmap file `path`, opened, as a byte source. Its failures carry the
/// converter's texts, the name shown as every text of norvane-view shows one.
bool open_bitmap_source(const std::string& path, std::shared_ptr<OpenBitmap>* opened, np::ByteSource* source,
                        norvane::Failure* failure) {
  const std::string shown = np::shown_name(path);
  // fopen() accepts a folder on POSIX; it is no more a bitmap there than on
  // Windows, where the open itself fails.
  auto bitmap = std::make_shared<OpenBitmap>();
  if (!norvane::is_directory(path)) bitmap->file.reset(std::fopen(path.c_str(), "rb"));
  if (bitmap->file == nullptr) {
    *failure = norvane::Failure{norvane::FailureKind::kCannotRead, norvane::cannot_open(shown)};
    return false;
  }
  OpenBitmap* held = bitmap.get();
  std::FILE* file = held->file.get();
  const norvane::Failure unreadable{norvane::FailureKind::kCannotRead, norvane::cannot_read(shown)};
  source->read = [held, file, unreadable](std::uint64_t offset, std::uint64_t count, std::uint8_t* into,
                                          std::uint64_t* got, norvane::Failure* failure) {
    // The headers are read without a seek, as the converter reads them, so
    // that a file that cannot seek still gets its checks' messages.
    const bool in_place = offset == 0 && held->at_start;
    held->at_start = false;
    if (!in_place && !norvane::seek_from_start(file, offset)) {
      *failure = unreadable;
      return false;
    }
    *got = std::fread(into, 1, static_cast<std::size_t>(count), file);
    if (std::ferror(file)) {
      *failure = unreadable;
      return false;
    }
    return true;
  };
  source->measure = [held, file, unreadable](std::uint64_t* size, norvane::Failure* failure) {
    held->at_start = false;
    if (norvane::file_length(file, size)) return true;
    *failure = unreadable;
    return false;
  };
  source->load = [held, unreadable](std::uint64_t offset, std::uint64_t count, const std::uint8_t** at,
                                    norvane::Failure* failure) {
    held->at_start = false;
    if (!norvane::allocate_pixel_array(count, &held->pixels)) {
      *failure = norvane::Failure{norvane::FailureKind::kNoMemory, norvane::kNoMemoryMessage};
      return false;
    }
    if (count > 0 && (!norvane::seek_from_start(held->file.get(), offset) ||
                      std::fread(held->pixels.data.get(), 1, static_cast<std::size_t>(count), held->file.get()) !=
                          count)) {
      *failure = unreadable;
      return false;
    }
    *at = held->pixels.data.get();
    return true;
  };
  *opened = std::move(bitmap);
  return true;
}

}  // namespace

bool draw_header_file(const std::string& path, const np::DrawOptions& options, np::Drawing* drawing,
                      norvane::Failure* failure) {
  // A mix the header cannot take is refused before the file is looked at.
  if (!np::check_header_options(options, failure)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    *failure = norvane::Failure{norvane::FailureKind::kCannotRead, np::cannot_open_text(path)};
    return false;
  }
  if (norvane::is_directory(path)) {
    *failure = norvane::Failure{norvane::FailureKind::kCannotRead, np::cannot_read_text(path)};
    return false;
  }
  return np::draw_header(in, path, options, drawing, failure);
}

bool draw_bitmap_file(const std::string& path, const np::DrawOptions& options, np::Drawing* drawing,
                      norvane::Failure* failure) {
  // A mix a bitmap cannot take is refused before the file is looked at.
  if (!np::check_bitmap_options(options, failure)) return false;
  std::shared_ptr<OpenBitmap> opened;
  np::ByteSource source;
  return open_bitmap_source(path, &opened, &source, failure) && np::draw_bitmap(source, path, options, drawing, failure);
}

namespace {

// True when the file's first bytes are a picture's that the converter does not read.
bool starts_as_picture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[8] = {};
  in.read(head, sizeof head);
  const norvane_picture::PictureFormat format =
      norvane_picture::picture_format(reinterpret_cast<const std::uint8_t*>(head), static_cast<std::uint64_t>(in.gcount()));
  return format != norvane_picture::PictureFormat::kUnknown && format != norvane_picture::PictureFormat::kBmp;
}

}  // namespace

bool draw_picture_file(const std::string& path, const norvane_picture::PrepareOptions& prepare,
                       const np::DrawOptions& options, np::Drawing* drawing, std::vector<std::string>* warnings,
                       std::string* err) {
  norvane::Failure failure;
  if (!np::check_bitmap_options(options, &failure)) {
    *err = failure.text;
    return false;
  }
  std::vector<std::uint8_t> bytes;
  if (!norvane_frontend::read_picture_file(path, &bytes, err)) return false;
  norvane_picture::PreparedBitmap prepared;
  norvane::Failure refusal;
  // The file is let go once decoded unless the comparison decodes it again.
  const bool prepared_ok = options.compare
                               ? norvane_picture::prepare_bitmap(bytes.data(), bytes.size(), prepare, &prepared, &refusal)
                               : norvane_picture::prepare_bitmap_of_file(&bytes, prepare, &prepared, &refusal);
  if (!prepared_ok) {
    *err = norvane_frontend::picture_refused_text(path, refusal.text);
    return false;
  }
  if (!np::draw_bitmap(np::memory_source(prepared.bmp.data(), prepared.bmp.size(), prepared.bmp.size()), path,
                       options, drawing, &failure)) {
    *err = failure.text;
    return false;
  }
  if (options.compare) {
    // The picture itself, not the bitmap made of it, is what the header is held against.
    norvane_picture::DecodedPicture picture;
    if (!norvane_picture::decode_picture(bytes.data(), bytes.size(), &picture, &refusal, prepare.max_pixels,
                                         prepare.turn_upright)) {
      *err = norvane_frontend::picture_refused_text(path, refusal.text);
      return false;
    }
    const std::uint64_t pixels = picture.width * picture.height;
    if (picture.channels == 4) norvane_picture::composite_over(picture.pixels.get(), pixels, prepare.background);
    // At the size the bitmap was scaled to, by the same filter, so that the
    // two sides differ by the colours chosen alone.
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    norvane_picture::scaled_size(picture.width, picture.height, prepare.width, prepare.height, &width, &height);
    const std::uint8_t* rgb = picture.pixels.get();
    std::vector<std::uint8_t> scaled;
    if (width != picture.width || height != picture.height) {
      scaled = norvane_picture::scale_rgb(rgb, picture.width, picture.height, width, height, prepare.filter);
      rgb = scaled.data();
    }
    drawing->source.width = width;
    drawing->source.height = height;
    drawing->source.rgb.assign(rgb, rgb + 3 * width * height);
    drawing->has_source = true;
  }
  *warnings = prepared.warnings;
  return true;
}

bool draw_input(const ViewOptions& options, np::Drawing* drawing, std::vector<std::string>* warnings,
                std::string* err) {
  if (options.draw.compare && options.output.empty()) {
    *err = kCompareNeedsOutput;
    return false;
  }
  if (is_header_name(options.input)) {
    if (options.prepare_given) {
      *err = kPrepareNeedsPicture;
      return false;
    }
    norvane::Failure failure;
    if (draw_header_file(options.input, options.draw, drawing, &failure)) return true;
    *err = failure.text;
    return false;
  }
  if (options.prepare_given || starts_as_picture(options.input)) {
    return draw_picture_file(options.input, options.prepare, options.draw, drawing, warnings, err);
  }
  norvane::Failure failure;
  if (draw_bitmap_file(options.input, options.draw, drawing, &failure)) return true;
  *err = failure.text;
  return false;
}

}  // namespace norvane_view
