// The functions the WebAssembly module gives to JavaScript. Each wraps the
// converter's, the preview library's or the picture library's own code; module_api.js builds the
// module's public calls on them.

#include <emscripten/bind.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "app/run.h"
#include "bitmap/bitmap_checks.h"
#include "bitmap/bitmap_header.h"
#include "header_out/irgb_palette.h"
#include "header_out/line_end.h"
#include "messages/messages.h"
#include "names/output_names.h"
#include "picture/colour_mode.h"
#include "picture/decode.h"
#include "picture/picture_format.h"
#include "picture/picture_messages.h"
#include "picture/picture_settings.h"
#include "picture/prepare.h"
#include "platform/memory.h"
#include "preview/drawing.h"
#include "preview/drawing_warnings.h"
#include "preview/preview_messages.h"

namespace {

namespace em = emscripten;
namespace np = norvane_preview;

/// Runs the converter on the file `name` in the current folder, as the
/// command line `norvane name` does, its lines ended by `line_end`.
norvane::RunOutcome run_conversion_here(const std::string& name, norvane::LineEnd line_end) {
  return norvane::run_conversion({name}, line_end);
}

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

const std::uint8_t* at(std::uintptr_t address) { return reinterpret_cast<const std::uint8_t*>(address); }

/// The name the page gives a failure's kind, the same from every library.
const char* kind_name(norvane::FailureKind kind) {
  switch (kind) {
    case norvane::FailureKind::kRefused:
      return "refused";
    case norvane::FailureKind::kNoMemory:
      return "no-memory";
    case norvane::FailureKind::kCannotRead:
      return "cannot-read";
    case norvane::FailureKind::kNotAPicture:
      return "not-a-picture";
    case norvane::FailureKind::kUnsupportedFormat:
      return "unsupported-format";
    case norvane::FailureKind::kTruncated:
      return "truncated";
    case norvane::FailureKind::kDamaged:
      return "damaged";
    case norvane::FailureKind::kTooLarge:
      return "too-large";
  }
  return "refused";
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
  std::string err;
  if (!np::drawing_image(*drawing, 1, &image, &err)) return preview_result(err);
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
  if (rgba == nullptr) return preview_result(np::kNoPictureMemory, norvane::FailureKind::kNoMemory);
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
  std::string err;
  if (!np::draw_header_text(std::string(reinterpret_cast<const char*>(at(text)), size), name, options, &drawing,
                            &err)) {
    return preview_result(err);
  }
  return drawn_preview(&drawing);
}

namespace npic = norvane_picture;

/// The colour modes' names, as norvane-prep's --colours takes them, in the
/// library's order.
em::val colour_mode_names() {
  em::val names = em::val::array();
  for (const npic::ColourModeEntry& entry : npic::colour_modes()) names.call<void>("push", std::string(entry.name));
  return names;
}

/// The colour modes as the page offers them, in the library's order: each
/// { name, title }.
em::val colour_mode_choices() {
  em::val choices = em::val::array();
  for (const npic::ColourModeEntry& entry : npic::colour_modes()) {
    em::val choice = em::val::object();
    choice.set("name", std::string(entry.name));
    choice.set("title", std::string(entry.title));
    choices.call<void>("push", choice);
  }
  return choices;
}

/// The page's picture choices as it gives them: any values, undefined for
/// the default; colours and background strings, bits a number, as
/// norvane-prep's --colours, --background and --bits.
struct PictureChoices {
  em::val colours = em::val::undefined();
  em::val background = em::val::undefined();
  em::val bits = em::val::undefined();
};

/// A choice that is a string as its text, undefined as `fallback`; any
/// other value as the empty text, which every setting refuses.
std::string choice_text(const em::val& choice, const char* fallback) {
  if (choice.isUndefined()) return fallback;
  return choice.isString() ? choice.as<std::string>() : std::string();
}

/// A bit count that is a whole number as its decimal text, undefined as
/// `fallback`; anything else as the empty text.
std::string bits_text(const em::val& bits, const char* fallback) {
  if (bits.isUndefined()) return fallback;
  if (!bits.isNumber()) return "";
  const double count = bits.as<double>();
  if (!(count >= 0 && count <= 64) || count != static_cast<double>(static_cast<int>(count))) return "";
  return std::to_string(static_cast<int>(count));
}

/// `value` as JSON.stringify writes it; "undefined" where it writes nothing
/// (a function), as JavaScript would join it to a text.
std::string as_json(const em::val& value) {
  const em::val json = em::val::global("JSON").call<em::val>("stringify", value);
  return json.isString() ? json.as<std::string>() : "undefined";
}

/// Empty, with `*options` set, when `choices` are values norvane-prep takes;
/// else the TypeError's text, naming the first refused as JSON writes it.
std::string prepare_options(const PictureChoices& choices, npic::PrepareOptions* options) {
  const npic::PictureSettingsText defaults;
  npic::PictureSettingsText text;
  text.colours = choice_text(choices.colours, defaults.colours.c_str());
  text.background = choice_text(choices.background, defaults.background.c_str());
  text.bits = bits_text(choices.bits, defaults.bits.c_str());
  npic::PictureSetting refused;
  if (npic::parse_picture_settings(text, options, &refused)) return "";
  switch (refused) {
    case npic::PictureSetting::kColours:
      return "not a colour mode: " + as_json(choices.colours);
    case npic::PictureSetting::kBackground:
      return "not a colour as #RRGGBB or #RGB: " + as_json(choices.background);
    case npic::PictureSetting::kBits:
      break;
  }
  return "not 24 or 4 bits: " + as_json(choices.bits);
}

/// Empty when `choices` are values norvane-prep takes; else the TypeError's text.
std::string picture_choices_error(const PictureChoices& choices) {
  npic::PrepareOptions options;
  return prepare_options(choices, &options);
}

/// A prepared bitmap, or the library's refusal: { ok, message, kind,
/// warnings, bmp, bmpSize, width, height, bits }, the bitmap's bytes at bmp
/// in memory the caller frees, its size and bit count from its header.
em::val prepared_result(bool ok, const npic::PreparedBitmap& prepared, const norvane::Failure& err) {
  em::val result = em::val::object();
  result.set("ok", ok);
  result.set("message", ok ? std::string() : err.text);
  result.set("kind", ok ? "" : kind_name(err.kind));
  em::val warnings = em::val::array();
  for (const std::string& warning : prepared.warnings) warnings.call<void>("push", warning);
  result.set("warnings", warnings);
  for (const char* field : {"bmp", "bmpSize", "width", "height", "bits"}) result.set(field, 0);
  if (!ok) return result;
  auto* bmp = static_cast<std::uint8_t*>(std::malloc(prepared.bmp.size()));
  if (bmp == nullptr) {
    const norvane::Failure no_memory{norvane::FailureKind::kNoMemory, npic::kNoBitmapMemory};
    return prepared_result(false, npic::PreparedBitmap(), no_memory);
  }
  std::memcpy(bmp, prepared.bmp.data(), prepared.bmp.size());
  result.set("bmp", static_cast<double>(reinterpret_cast<std::uintptr_t>(bmp)));
  result.set("bmpSize", static_cast<double>(prepared.bmp.size()));
  const norvane::BitmapHeader header = norvane::parse_bitmap_header(prepared.bmp.data());
  result.set("width", header.biWidth);
  result.set("height", header.biHeight);
  result.set("bits", header.biBitCount);
  return result;
}

/// The bitmap norvane-prep makes of the picture file whose `size` bytes are
/// at `bytes`, with the options norvane-prep's --colours, --background and
/// --bits name; options it would refuse are a TypeError's text in "error".
em::val prepare_picture_at(std::uintptr_t bytes, double size, const PictureChoices& choices) {
  npic::PrepareOptions options;
  const std::string wrong = prepare_options(choices, &options);
  if (!wrong.empty()) {
    em::val result = em::val::object();
    result.set("error", wrong);
    return result;
  }
  npic::PreparedBitmap prepared;
  norvane::Failure err;
  const bool ok = npic::prepare_bitmap(at(bytes), static_cast<std::uint64_t>(size), options, &prepared, &err);
  return prepared_result(ok, prepared, err);
}

/// As prepare_picture_at, from `width` by `height` RGBA pixels at `rgba`
/// that a browser decoded, which it changes; nothing is read at `rgba` over
/// the size cap.
em::val prepare_pixels_at(std::uintptr_t rgba, double width, double height, const PictureChoices& choices) {
  npic::PrepareOptions options;
  const std::string wrong = prepare_options(choices, &options);
  if (!wrong.empty()) {
    em::val result = em::val::object();
    result.set("error", wrong);
    return result;
  }
  npic::DecodedPicture picture;
  picture.width = static_cast<std::uint64_t>(width);
  picture.height = static_cast<std::uint64_t>(height);
  picture.channels = 4;
  // The caller's bytes themselves, laid over the background in place: the
  // caller frees them. Over the cap there are none, and the size is refused first.
  if (!npic::over_size_cap(picture.width, picture.height, npic::kMaxPicturePixels)) {
    picture.pixels.reset(reinterpret_cast<std::uint8_t*>(rgba), [](std::uint8_t*) {});
  }
  npic::PreparedBitmap prepared;
  norvane::Failure err;
  bool ok = false;
  try {
    ok = npic::prepare_decoded_bitmap(&picture, options, &prepared, &err);
  } catch (const std::bad_alloc&) {
    err = {norvane::FailureKind::kNoMemory, npic::kNoBitmapMemory};
  }
  return prepared_result(ok, prepared, err);
}

/// The picture format the library reads that the file's first `size` bytes
/// at `head` announce ("PNG", "JPEG", "GIF" or "BMP"), else "".
std::string picture_format_at(std::uintptr_t head, std::size_t size) {
  return npic::format_name(npic::picture_format(at(head), size));
}

}  // namespace

EMSCRIPTEN_BINDINGS(norvane) {
  // The page's line-end setting takes these names as its values.
  em::enum_<norvane::LineEnd>("LineEnd")
      .value("lf", norvane::LineEnd::kLf)
      .value("crlf", norvane::LineEnd::kCrLf);
  em::value_object<norvane::OutputNames>("OutputNames")
      .field("fileName", &norvane::OutputNames::file_name)
      .field("macroName", &norvane::OutputNames::macro_name);
  em::value_object<norvane::RunOutcome>("RunOutcome")
      .field("message", &norvane::RunOutcome::message)
      .field("status", &norvane::RunOutcome::status)
      .field("names", &norvane::RunOutcome::names)
      .field("outOfMemory", &norvane::RunOutcome::out_of_memory);
  em::function("runConversionHere", &run_conversion_here);
  em::function("outputNames", &norvane::derive_output_names);
  em::function("pictureBitmapName", &norvane::picture_bitmap_name);
  em::function("colourCodePalette", &colour_code_palette);
  em::constant("bitmapHeaderBytes", static_cast<double>(norvane::kBitmapHeaderBytes));
  // The largest pixel array, or input read whole, this build can hold.
  em::constant("largestBuffer", static_cast<double>(norvane::largest_large_buffer()));
  // The page tells this refusal apart: the browser's memory is smaller than
  // the machine's.
  em::constant("noMemoryMessage", std::string(norvane::kNoMemoryMessage));
  em::function("checkBitmapPreview", &check_bitmap_preview);
  em::function("drawBitmapAt", &draw_bitmap_at);
  em::function("drawHeaderAt", &draw_header_at);
  em::function("noMemoryToReadText", &np::no_memory_to_read_text);
  em::function("colourModeNames", &colour_mode_names);
  em::function("colourModeChoices", &colour_mode_choices);
  em::value_object<PictureChoices>("PictureChoices")
      .field("colours", &PictureChoices::colours)
      .field("background", &PictureChoices::background)
      .field("bits", &PictureChoices::bits);
  em::function("pictureChoicesError", &picture_choices_error);
  em::function("preparePictureAt", &prepare_picture_at);
  em::function("preparePixelsAt", &prepare_pixels_at);
  em::function("pictureFormatAt", &picture_format_at);
  em::constant("formatsRead", std::string(npic::kFormatsRead));
  em::constant("maxPicturePixels", static_cast<double>(npic::kMaxPicturePixels));
  // The refusal for a picture whose bytes the module's memory cannot take.
  em::constant("noPictureMemoryText", std::string(npic::kNoPictureMemory));
}
