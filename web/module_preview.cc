// The preview library's functions that the WebAssembly module gives to
// JavaScript; module_preview.js builds the module's preview calls on them.

#include <emscripten/bind.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bitmap/bitmap_checks.h"
#include "bitmap/bitmap_header.h"
#include "header_out/irgb_palette.h"
#include "messages/failure.h"
#include "preview/drawing.h"
#include "preview/drawing_warnings.h"
#include "preview/preview_messages.h"
#include "web/module_failure.h"
#include "web/module_memory.h"

namespace {

namespace em = emscripten;
namespace np = norvane_preview;
using norvane_web::at;
using norvane_web::kind_name;

/// The 16 colour-code colours in code order, each as [red, green, blue]: the
/// colours the page dithers to and the previews draw in.
em::val colour_code_palette() {
  em::val colours = em::val::array();
  for (const norvane::Rgb& rgb : norvane::irgb_palette()) {
    em::val colour = em::val::array();
    for (const std::uint8_t channel : {rgb.red, rgb.green, rgb.blue}) colour.call<void>("push", channel);
    colours.call<void>("push", colour);
  }
  return colours;
}

/// A preview result: the library's refusal `message` of `kind`, or (ok) an
/// image of `width` by `height` whose RGBA bytes lie at `rgba` in memory the
/// caller frees, the bitmap's source the left `sourceWidth` columns of it.
em::val preview_result(const std::string& message, norvane::FailureKind kind = norvane::FailureKind::kRefused) {
  em::val result = em::val::object();
  result.set("ok", message.empty());
  result.set("message", message);
  result.set("kind", message.empty() ? "" : kind_name(kind));
  result.set("warnings", em::val::array());
  for (const char* field : {"width", "height", "sourceWidth", "bitCount", "rgba"}) result.set(field, 0);
  return result;
}

/// The preview of a drawing as norvane-view writes it to a PNG at scale 1,
/// with the library's warnings.
em::val drawn_preview(np::Drawing* drawing) {
  np::Image image;
  norvane::Failure failure;
  if (!np::drawing_image(*drawing, 1, &image, &failure)) return preview_result(failure.text, failure.kind);
  em::val result = preview_result("");
  for (const std::string& warning : np::drawing_warnings(*drawing)) result["warnings"].call<void>("push", warning);
  result.set("sourceWidth", static_cast<double>(drawing->has_source ? drawing->source.width : 0));
  result.set("bitCount", drawing->from_bitmap ? drawing->header.biBitCount : 0);
  // Its pictures go before the RGBA copy is made: a large one is in memory
  // three times as it is.
  *drawing = np::Drawing();
  // At most 2^28 pixels (the library's size cap), so 2^30 bytes.
  const std::uint64_t pixels = image.width * image.height;
  auto* rgba = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(pixels * 4)));
  if (rgba == nullptr) return preview_result(np::kNoMemoryForPicture, norvane::FailureKind::kNoMemory);
  for (std::uint64_t i = 0; i < pixels; ++i) {
    rgba[4 * i] = image.rgb[3 * i];
    rgba[4 * i + 1] = image.rgb[3 * i + 1];
    rgba[4 * i + 2] = image.rgb[3 * i + 2];
    rgba[4 * i + 3] = 255;
  }
  result.set("width", static_cast<double>(image.width));
  result.set("height", static_cast<double>(image.height));
  result.set("rgba", static_cast<double>(reinterpret_cast<std::uintptr_t>(rgba)));
  return result;
}

/// A bitmap's preview: the source beside what the header lists, in the
/// colour-code palette or, for 4 bits with `file_palette`, the file's own.
np::DrawOptions bitmap_options(bool file_palette) {
  np::DrawOptions options;
  options.compare = true;
  options.file_palette = file_palette;
  return options;
}

/// Empty when the bitmap `name` of `size` bytes, whose first `got` (at most
/// kBitmapHeaderBytes) are at `head`, passes the library's first look at its
/// headers; otherwise the refusal, as drawBitmapAt would give it.
std::string check_bitmap_preview(std::uintptr_t head, std::size_t got, double size, const std::string& name,
                                 bool file_palette) {
  norvane::BitmapHeader header;
  norvane::Failure failure;
  if (!np::check_bitmap_headers(np::memory_source(at(head), got, static_cast<std::uint64_t>(size)), name,
                                bitmap_options(file_palette), &header, &failure)) {
    return failure.text;
  }
  return "";
}

/// The preview of the bitmap `name` whose `size` bytes are at `bytes`.
em::val draw_bitmap_at(std::uintptr_t bytes, std::size_t size, const std::string& name, bool file_palette) {
  np::Drawing drawing;
  norvane::Failure failure;
  if (!np::draw_bitmap(np::memory_source(at(bytes), size, size), name, bitmap_options(file_palette), &drawing,
                       &failure)) {
    return preview_result(failure.text, failure.kind);
  }
  return drawn_preview(&drawing);
}

/// The preview of the header `name` whose `size` bytes of text are at `text`,
/// its left pixel in the high nibble when `high_nibble_first`.
em::val draw_header_at(std::uintptr_t text, std::size_t size, const std::string& name, bool high_nibble_first) {
  np::DrawOptions options;
  options.high_nibble_first = high_nibble_first;
  options.nibbles_given = true;
  np::Drawing drawing;
  norvane::Failure failure;
  if (!np::draw_header_text(std::string(reinterpret_cast<const char*>(at(text)), size), name, options, &drawing,
                            &failure)) {
    return preview_result(failure.text, failure.kind);
  }
  return drawn_preview(&drawing);
}

}  // namespace

EMSCRIPTEN_BINDINGS(norvane_preview) {
  em::function("colourCodePalette", &colour_code_palette);
  em::constant("bitmapHeaderBytes", static_cast<double>(norvane::kBitmapHeaderBytes));
  em::function("checkBitmapPreview", &check_bitmap_preview);
  em::function("drawBitmapAt", &draw_bitmap_at);
  em::function("drawHeaderAt", &draw_header_at);
  em::function("noMemoryToReadText", &np::no_memory_to_read_text);
}
