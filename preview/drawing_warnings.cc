#include "preview/drawing_warnings.h"

#include "app/output_names.h"
#include "bitmap/row_layout.h"
#include "preview/irgb_palette.h"
#include "preview/preview_messages.h"

namespace norvane_preview {

namespace {

#ifdef _WIN32
constexpr char kSeparators[] = "/\\:";
#else
constexpr char kSeparators[] = "/";
#endif

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The name the converter would be given in the file's own folder.
std::string bare_file_name(const std::string& name) {
  const std::size_t last = name.find_last_of(kSeparators);
  return last == std::string::npos ? name : name.substr(last + 1);
}

// Letters outside ASCII are refused by many compilers, so they count as not.
bool is_c_identifier(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name) {
    if (!is_ascii_letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> drawing_warnings(const Drawing& drawing) {
  std::vector<std::string> warnings;
  if (!drawing.from_bitmap) {
    if (!is_c_identifier(drawing.macro_name)) warnings.push_back(macro_name_warning(drawing.name, drawing.macro_name));
    return warnings;
  }
  const norvane::BitmapHeader& header = drawing.header;
  // The converter lists the pixel array whatever this field says.
  if (header.biCompression != 0) warnings.push_back(compressed_warning(drawing.name, header.biCompression));
  const norvane::RowLayout layout = norvane::row_layout(header);
  if (layout.width % 2 != 0) warnings.push_back(odd_width_warning(drawing.name, layout.width));
  // Only the entries the file holds count: a short table that agrees is the palette's start.
  if (!layout.colour) {
    for (std::size_t i = 0; i < drawing.colour_table.size(); ++i) {
      const Rgb code = irgb_colour(static_cast<std::uint8_t>(i));
      if (!(drawing.colour_table[i] == code)) {
        warnings.push_back(colour_table_warning(drawing.name, i, drawing.colour_table[i], code));
        break;
      }
    }
  }
  const std::string macro = norvane::derive_output_names(bare_file_name(drawing.name)).macro_name;
  if (!is_c_identifier(macro)) warnings.push_back(macro_name_warning(drawing.name, macro));
  return warnings;
}

}  // namespace norvane_preview
