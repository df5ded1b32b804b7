// The fixtures of the pixels.h test, in two steps around the converter:
//   pixel_fixtures bitmap OUT.bmp BITS WIDTH HEIGHT
//     writes a bitmap of pseudo-random pixels (padding too), HEIGHT < 0 top-down;
//   pixel_fixtures cases OUT.h DIR NAME...
//     reads DIR/NAME.bmp and the header DIR/NAME.h that norvane made of it and
//     writes OUT.h: for each NAME, the header's bytes as an array, the codes
//     and colours of the preview library's drawing of that header, and a
//     pixel_case entry; and the preview's colour-code palette.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bitmap/bitmap_header.h"
#include "header_out/irgb_palette.h"
#include "preview/byte_source.h"
#include "preview/compose.h"
#include "preview/drawing.h"
#include "tests/bmp_builder.h"

namespace {

int fail(const std::string& text) {
  std::fprintf(stderr, "pixel_fixtures: %s\n", text.c_str());
  return 1;
}

std::uint32_t colour_value(const std::uint8_t* rgb) {
  return static_cast<std::uint32_t>(rgb[0]) << 16 | static_cast<std::uint32_t>(rgb[1]) << 8 | rgb[2];
}

int write_bitmap(const std::string& path, int bits, std::int32_t width, std::int32_t height) {
  // xorshift32, seeded by the size, so that every build writes the same bytes.
  std::uint32_t state = 2463534242u ^ static_cast<std::uint32_t>(bits * 7919 + width * 131 + height);
  auto next = [&state](std::size_t, std::size_t) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<std::uint8_t>(state >> 24);
  };
  const auto pixels = norvane_test::make_pixels(width, height, static_cast<std::uint16_t>(bits), next);
  norvane_test::write_file(path, norvane_test::make_bmp(width, height, static_cast<std::uint16_t>(bits), pixels,
                                                        bits == 4 ? 16 : 0));
  return 0;
}

// Appends `values` as the body of a C array initialiser, 16 a line.
template <typename T>
void append_values(const std::vector<T>& values, const char* format, std::string* out) {
  char piece[32];
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::snprintf(piece, sizeof piece, format, static_cast<unsigned long>(values[i]));
    *out += (i % 16 == 0 ? "\n  " : " ");
    *out += piece;
  }
  *out += "\n";
}

bool append_case(const std::string& dir, const std::string& name, std::string* arrays, std::string* table,
                 std::string* err) {
  const std::string bmp = norvane_test::read_file(dir + "/" + name + ".bmp");
  const std::string text = norvane_test::read_file(dir + "/" + name + ".h");
  if (bmp.size() < norvane::kBitmapHeaderBytes || text.empty()) {
    *err = name + ": the bitmap or its header is missing";
    return false;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(bmp.data());
  const norvane::BitmapHeader header = norvane::parse_bitmap_header(bytes);
  const int bits = header.biBitCount;
  const long width = header.biWidth;
  const long height = header.biHeight < 0 ? -static_cast<long>(header.biHeight) : header.biHeight;
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  *arrays += "#include \"" + name + ".h\"\n";

  char entry[256];
  if (width / 2 == 0) {
    // Row lines with no constants, which the preview refuses to draw, and no
    // array: C allows no empty initialiser.
    std::string empty = "#define " + upper + " { \\\n";
    for (long row = 0; row < height; ++row) empty += "\\\n";
    if (text != empty + "}\n") {
      *err = name + ".h: not a macro of " + std::to_string(height) + " empty rows";
      return false;
    }
    std::snprintf(entry, sizeof entry, "  {\"%s\", %d, %ld, %ld, 0, 0, 0, 0},\n", name.c_str(), bits, width, height);
    *table += entry;
    return true;
  }

  // The header drawn as norvane-view draws it when told its nibble order,
  // which must be what the preview draws from the bitmap, which knows it.
  norvane_preview::DrawOptions options;
  options.high_nibble_first = bits == 4;
  options.nibbles_given = true;
  norvane_preview::Drawing drawn;
  norvane_preview::Drawing from_bitmap;
  norvane::Failure failure;
  if (!norvane_preview::draw_header_text(text, name + ".h", options, &drawn, &failure) ||
      !norvane_preview::draw_bitmap(norvane_preview::memory_source(bytes, bmp.size(), bmp.size()), name + ".bmp",
                                    norvane_preview::DrawOptions{}, &from_bitmap, &failure)) {
    *err = failure.text;
    return false;
  }
  if (drawn.picture.values != from_bitmap.picture.values) {
    *err = name + ": the preview draws the header and the bitmap differently";
    return false;
  }
  norvane_preview::Image image;
  if (!norvane_preview::colour_image(drawn.picture, &image, &failure)) {
    *err = failure.text;
    return false;
  }
  std::vector<std::uint32_t> colours;
  for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) colours.push_back(colour_value(&image.rgb[i]));

  *arrays += "static const unsigned char " + name + "_listed[] = " + upper + ";\n";
  *arrays += "static const unsigned char " + name + "_codes[] = {";
  append_values(drawn.picture.values, "%lu,", arrays);
  *arrays += "};\nstatic const unsigned long " + name + "_colours[] = {";
  append_values(colours, "0x%06lXUL,", arrays);
  *arrays += "};\n";
  std::snprintf(entry, sizeof entry, "  {\"%s\", %d, %ld, %ld, %s_listed, sizeof %s_listed, %s_codes, %s_colours},\n",
                name.c_str(), bits, width, height, name.c_str(), name.c_str(), name.c_str(), name.c_str());
  *table += entry;
  return true;
}

int write_cases(const std::string& out, const std::string& dir, const std::vector<std::string>& names) {
  std::string arrays;
  std::string table;
  std::string err;
  for (const std::string& name : names) {
    if (!append_case(dir, name, &arrays, &table, &err)) return fail(err);
  }
  std::vector<std::uint32_t> palette;
  for (const norvane::Rgb& rgb : norvane::irgb_palette()) {
    const std::uint8_t bytes[3] = {rgb.red, rgb.green, rgb.blue};
    palette.push_back(colour_value(bytes));
  }
  std::string text = "/* Made by pixel_fixtures from the bitmaps and the headers norvane made of them. */\n";
  text += arrays;
  text += "static const struct pixel_case pixel_cases[] = {\n" + table + "};\n";
  text += "/* The colour of each code as the preview draws it. */\nstatic const unsigned long preview_palette[16] = {";
  append_values(palette, "0x%06lXUL,", &text);
  text += "};\n";
  norvane_test::write_file(out, std::vector<std::uint8_t>(text.begin(), text.end()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 5 && args[0] == "bitmap") {
    return write_bitmap(args[1], std::atoi(args[2].c_str()), std::atoi(args[3].c_str()), std::atoi(args[4].c_str()));
  }
  if (args.size() >= 3 && args[0] == "cases") {
    return write_cases(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
  }
  return fail("usage: pixel_fixtures bitmap OUT.bmp BITS WIDTH HEIGHT | cases OUT.h DIR NAME...");
}
