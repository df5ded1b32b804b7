#include "view/input_files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "bitmap/bitmap_reader.h"
#include "messages/messages.h"
#include "picture/composite.h"
#include "picture/decode.h"
#include "picture/picture_format.h"
#include "platform/input_file.h"
#include "preview/colour_table.h"
#include "preview/preview_messages.h"
#include "preview/shown_name.h"
#include "view/view_messages.h"

namespace norvane_view {

namespace np = norvane_preview;

namespace {

// The converter's texts give the name as it was typed; here it is shown as
// every text of norvane-view shows a name.
bool with_shown_name(const std::string& path, std::string* err) {
  if (*err == norvane::cannot_open(path)) *err = norvane::cannot_open(np::shown_name(path));
  if (*err == norvane::cannot_read(path)) *err = norvane::cannot_read(np::shown_name(path));
  return false;
}

}  // namespace

bool draw_header_file(const std::string& path, const np::DrawOptions& options, np::Drawing* drawing,
                      std::string* err) {
  // A mix the header cannot take is refused before the file is looked at.
  if (!np::check_header_options(options, err)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    *err = np::cannot_open_text(path);
    return false;
  }
  if (norvane::is_directory(path)) {
    *err = np::cannot_read_text(path);
    return false;
  }
  return np::draw_header(in, path, options, drawing, err);
}

bool draw_bitmap_file(const std::string& path, const np::DrawOptions& options, np::Drawing* drawing,
                      std::string* err) {
  if (!np::check_bitmap_options(options, err)) return false;
  // The converter's checks first, so that a file it refuses gets its
  // message; then an absurd size is refused before the pixels are loaded.
  norvane::CheckedBitmapFile checked;
  if (!norvane::open_checked_bitmap(path, &checked, err)) return with_shown_name(path, err);
  if (!np::check_bitmap_drawing_size(checked.header, path, options, err)) return false;
  norvane::PixelArray pixels;
  if (!norvane::load_pixel_array(checked, path, &pixels, err)) return with_shown_name(path, err);
  std::uint8_t table[16 * 4];
  if (checked.header.biBitCount == 4) {
    const std::uint64_t entries = np::colour_table_entries(checked.header);
    if (!norvane::seek_from_start(checked.file.get(), norvane::kBitmapHeaderBytes) ||
        std::fread(table, 4, static_cast<std::size_t>(entries), checked.file.get()) != entries) {
      *err = colour_table_unread_text(path);
      return false;
    }
  }
  np::BitmapBytes bitmap;
  bitmap.header = checked.header;
  bitmap.colour_table = table;
  bitmap.pixels = pixels.data.get();
  return np::draw_checked_bitmap(bitmap, path, options, drawing, err);
}

namespace {

// The whole file, or false with the text a bitmap's open or read would give.
bool read_whole(const std::string& path, std::vector<std::uint8_t>* bytes, std::string* err) {
  if (norvane::is_directory(path)) {
    *err = np::cannot_read_text(path);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    *err = np::cannot_open_text(path);
    return false;
  }
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    *err = np::cannot_read_text(path);
    return false;
  }
  return true;
}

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
  if (!np::check_bitmap_options(options, err)) return false;
  std::vector<std::uint8_t> bytes;
  if (!read_whole(path, &bytes, err)) return false;
  norvane_picture::PreparedBitmap prepared;
  norvane_picture::PictureError refusal;
  if (!norvane_picture::prepare_bitmap(bytes.data(), bytes.size(), prepare, &prepared, &refusal)) {
    *err = picture_refused_text(path, refusal.text);
    return false;
  }
  if (!np::draw_bitmap_bytes(prepared.bmp.data(), prepared.bmp.size(), path, options, drawing, err)) return false;
  if (options.compare) {
    // The picture itself, not the bitmap made of it, is what the header is held against.
    norvane_picture::DecodedPicture picture;
    if (!norvane_picture::decode_picture(bytes.data(), bytes.size(), &picture, &refusal, prepare.max_pixels)) {
      *err = picture_refused_text(path, refusal.text);
      return false;
    }
    const std::uint64_t pixels = picture.width * picture.height;
    if (picture.channels == 4) norvane_picture::composite_over(picture.pixels.get(), pixels, prepare.background);
    drawing->source.width = picture.width;
    drawing->source.height = picture.height;
    drawing->source.rgb.assign(picture.pixels.get(), picture.pixels.get() + 3 * pixels);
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
    return draw_header_file(options.input, options.draw, drawing, err);
  }
  if (options.prepare_given || starts_as_picture(options.input)) {
    return draw_picture_file(options.input, options.prepare, options.draw, drawing, warnings, err);
  }
  return draw_bitmap_file(options.input, options.draw, drawing, err);
}

}  // namespace norvane_view
