// Takes any bytes as a drawing request for the preview library: the first
// byte chooses the input kind and the options, the second the scale, the rest
// is a header's text or a bitmap file. Checks what must hold of the outcome:
// a refusal is one line that names the input or is a known text; a drawing is
// the size it claims, within the size cap, its values 4-bit; a header's
// values are the nibbles of its constants; a bitmap draws what the header the
// converter writes for it draws; its image holds each value's colour.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bitmap/bitmap_checks.h"
#include "messages/failure.h"
#include "messages/messages.h"
#include "preview/drawing.h"
#include "preview/header_parser.h"
#include "preview/preview_messages.h"
#include "preview/size_cap.h"
#include "reader/pixel_array.h"
#include "writer/header_text.h"

namespace {

namespace np = norvane_preview;

constexpr char kHeaderName[] = "fuzz.h";
constexpr char kBitmapName[] = "fuzz.bmp";

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz check failed: %s: %s\n", what, detail.c_str());
  std::abort();
}

void check_refusal(const norvane::Failure& failure, const std::string& name) {
  const std::string& err = failure.text;
  if (err.empty()) fail("refusal without a text", "");
  // Memory that could not be had is told apart from a refusal of the input.
  const bool no_memory = err == np::kNoMemoryForPicture || err == np::no_memory_to_read_text(name);
  if (no_memory != (failure.kind == norvane::FailureKind::kNoMemory)) fail("failure of the wrong kind", err);
  for (char c : err) {
    if (static_cast<unsigned char>(c) < 0x20) fail("refusal not on one printable line", err);
  }
  if (err.compare(0, name.size(), name) == 0) return;
  const char* known[] = {np::kCompareNeedsBitmap, np::kFilePaletteNeedsFourBit, np::kNibblesNeedHeader,
                         np::kNoMemoryForPicture};
  for (const char* text : known) {
    if (err == text) return;
  }
  for (const char* text : norvane::kContentRefusals) {
    if (err == text) return;
  }
  if (err == np::no_memory_to_read_text(name)) return;
  fail("unexpected refusal", err);
}

void check_picture(const np::Drawing& drawing, const np::DrawOptions& options) {
  const np::Picture& picture = drawing.picture;
  if (picture.width == 0 || picture.height == 0 || picture.width % 2 != 0) {
    fail("picture size", std::to_string(picture.width) + " by " + std::to_string(picture.height));
  }
  if (picture.values.size() != picture.width * picture.height) fail("value count", "");
  for (std::uint8_t value : picture.values) {
    if (value > 15) fail("value over 15", std::to_string(value));
  }
  const std::uint64_t source_width = drawing.has_source ? drawing.source.width : 0;
  if (drawing.has_source && (drawing.source.height != picture.height ||
                             drawing.source.rgb.size() != 3 * drawing.source.width * drawing.source.height)) {
    fail("source size", "");
  }
  const std::uint64_t pixels = (picture.width + source_width) * picture.height;
  if (pixels * options.scale * options.scale > np::kMaxPixels) fail("over the size cap", std::to_string(pixels));
}

// The header's constants, read again, split into the picture's values.
void check_header_values(const std::string& text, const np::DrawOptions& options, const np::Picture& picture) {
  np::HeaderRows rows;
  norvane::Failure failure;
  if (!np::parse_header_text(text, kHeaderName, options.scale, &rows, &failure)) {
    fail("parsed once, not twice", failure.text);
  }
  if (rows.bytes.size() * 2 != picture.values.size()) fail("constants and values", "");
  for (std::size_t i = 0; i < rows.bytes.size(); ++i) {
    const std::uint8_t high = rows.bytes[i] >> 4;
    const std::uint8_t low = rows.bytes[i] & 0x0F;
    const std::uint8_t left = options.high_nibble_first ? high : low;
    const std::uint8_t right = options.high_nibble_first ? low : high;
    if (picture.values[2 * i] != left || picture.values[2 * i + 1] != right) fail("nibble order", std::to_string(i));
  }
}

// The header the converter writes for the bitmap draws the same values.
void check_bitmap_against_header(const std::uint8_t* bytes, std::uint64_t size, const np::Picture& picture) {
  norvane::LoadedBitmap bitmap;
  std::string err;
  if (!norvane::check_bitmap_start(bytes, size, &bitmap.header, &err)) fail("drawn but not a bitmap", err);
  const std::uint64_t pixels = bitmap.header.biSizeImage;
  if (!norvane::allocate_pixel_array(pixels, &bitmap.pixels)) fail("no memory for the pixels", "");
  if (pixels > 0) std::memcpy(bitmap.pixels.data.get(), bytes + bitmap.header.bfOffBits, pixels);
  std::string text;
  if (!norvane::write_header_text("FUZZ", bitmap, "\n", [&text](const char* piece, std::size_t n) {
        text.append(piece, n);
        return true;
      })) {
    fail("writer refused a memory sink", "");
  }
  np::DrawOptions header_options;
  header_options.high_nibble_first = bitmap.header.biBitCount == 4;
  np::Drawing from_header;
  norvane::Failure failure;
  if (!np::draw_header_text(text, kHeaderName, header_options, &from_header, &failure)) {
    fail("header refused", failure.text);
  }
  if (from_header.picture.width != picture.width || from_header.picture.values != picture.values) {
    fail("bitmap and header differ", "");
  }
}

// Every pixel of the picture's part of the image holds its value's colour.
void check_image(const np::Drawing& drawing, std::uint64_t scale) {
  np::Image image;
  norvane::Failure failure;
  if (!np::drawing_image(drawing, scale, &image, &failure)) fail("no image", failure.text);
  const np::Picture& picture = drawing.picture;
  const std::uint64_t source_width = drawing.has_source ? drawing.source.width : 0;
  if (image.width != (source_width + picture.width) * scale || image.height != picture.height * scale ||
      image.rgb.size() != 3 * image.width * image.height) {
    fail("image size", "");
  }
  for (std::uint64_t y = 0; y < image.height; ++y) {
    for (std::uint64_t x = source_width * scale; x < image.width; ++x) {
      const std::uint8_t value = picture.values[(y / scale) * picture.width + x / scale - source_width];
      const np::Rgb& colour = picture.palette[value];
      const std::uint8_t* at = image.rgb.data() + 3 * (y * image.width + x);
      if (at[0] != colour.red || at[1] != colour.green || at[2] != colour.blue) fail("pixel colour", "");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t flags = data[0];
  np::DrawOptions options;
  options.compare = (flags & 2) != 0;
  options.high_nibble_first = (flags & 4) != 0;
  options.nibbles_given = (flags & 8) != 0;
  options.file_palette = (flags & 16) != 0;
  options.scale = 1 + data[1] % 64;
  const bool header = (flags & 1) != 0;
  const std::uint8_t* content = data + 2;
  const std::uint64_t content_size = size - 2;
  const std::string name = header ? kHeaderName : kBitmapName;
  const std::string text(reinterpret_cast<const char*>(content), content_size);

  np::Drawing drawing;
  norvane::Failure failure;
  const bool drawn =
      header ? np::draw_header_text(text, name, options, &drawing, &failure)
             : np::draw_bitmap(np::memory_source(content, content_size, content_size), name, options, &drawing,
                               &failure);
  if (!drawn) {
    check_refusal(failure, name);
    return 0;
  }
  check_picture(drawing, options);
  if (header) {
    check_header_values(text, options, drawing.picture);
  } else {
    check_bitmap_against_header(content, content_size, drawing.picture);
  }
  // The image at the asked scale where it is small, else unscaled: a large
  // one costs time and shows nothing more.
  const std::uint64_t source_width = drawing.has_source ? drawing.source.width : 0;
  const std::uint64_t pixels = (drawing.picture.width + source_width) * drawing.picture.height;
  if (pixels * options.scale * options.scale <= (1u << 16)) {
    check_image(drawing, options.scale);
  } else if (pixels <= (1u << 16)) {
    check_image(drawing, 1);
  }
  return 0;
}
