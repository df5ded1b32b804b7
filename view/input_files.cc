#include "view/input_files.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "bitmap/bitmap_reader.h"
#include "messages/messages.h"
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

bool draw_input(const ViewOptions& options, np::Drawing* drawing, std::string* err) {
  if (options.draw.compare && options.output.empty()) {
    *err = kCompareNeedsOutput;
    return false;
  }
  return is_header_name(options.input) ? draw_header_file(options.input, options.draw, drawing, err)
                                       : draw_bitmap_file(options.input, options.draw, drawing, err);
}

}  // namespace norvane_view
