// The picture library's functions that the WebAssembly module gives to
// JavaScript; module_picture.js builds the module's picture calls on them.

#include <emscripten/bind.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "bitmap/bitmap_header.h"
#include "messages/failure.h"
#include "names/output_names.h"
#include "picture/colour_mode.h"
#include "picture/decode.h"
#include "picture/picture_format.h"
#include "picture/picture_messages.h"
#include "picture/picture_settings.h"
#include "picture/prepare.h"
#include "web/module_failure.h"
#include "web/module_memory.h"

namespace {

namespace em = emscripten;
namespace npic = norvane_picture;
using norvane_web::at;
using norvane_web::kind_name;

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
  em::val size = em::val::undefined();             ///< "WxH", "Wx", "xH"; undefined or "": the picture's own.
  em::val filter = em::val::undefined();
  em::val keepOrientation = em::val::undefined();  ///< true keeps the stored orientation.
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
  // Empty is a size too, the picture's own: anything but a string is refused here.
  if (!choices.size.isUndefined() && !choices.size.isString()) {
    return "not a size as WxH, Wx or xH: " + as_json(choices.size);
  }
  text.size = choice_text(choices.size, defaults.size.c_str());
  text.filter = choice_text(choices.filter, defaults.filter.c_str());
  if (!choices.keepOrientation.isUndefined() && !choices.keepOrientation.isTrue() &&
      !choices.keepOrientation.isFalse()) {
    return "not true or false: " + as_json(choices.keepOrientation);
  }
  text.keep_orientation = choices.keepOrientation.isTrue();
  npic::PictureSetting refused;
  if (npic::parse_picture_settings(text, options, &refused)) return "";
  switch (refused) {
    case npic::PictureSetting::kColours:
      return "not a colour mode: " + as_json(choices.colours);
    case npic::PictureSetting::kBackground:
      return "not a colour as #RRGGBB or #RGB: " + as_json(choices.background);
    case npic::PictureSetting::kSize:
      return "not a size as WxH, Wx or xH: " + as_json(choices.size);
    case npic::PictureSetting::kFilter:
      return "not a scale filter: " + as_json(choices.filter);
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

/// make(options) with the options that `choices` name; for options
/// norvane-prep would refuse, { error } with what is wrong, which
/// module_picture.js throws as a TypeError.
template <typename Make>
em::val with_options(const PictureChoices& choices, Make make) {
  npic::PrepareOptions options;
  const std::string wrong = prepare_options(choices, &options);
  if (!wrong.empty()) {
    em::val result = em::val::object();
    result.set("error", wrong);
    return result;
  }
  return make(options);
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
/// --bits name (see with_options).
em::val prepare_picture_at(std::uintptr_t bytes, double size, const PictureChoices& choices) {
  return with_options(choices, [&](const npic::PrepareOptions& options) {
    npic::PreparedBitmap prepared;
    norvane::Failure err;
    const bool ok = npic::prepare_bitmap(at(bytes), static_cast<std::uint64_t>(size), options, &prepared, &err);
    return prepared_result(ok, prepared, err);
  });
}

/// As prepare_picture_at, from `width` by `height` RGBA pixels at `rgba`
/// that a browser decoded, which it changes; nothing is read at `rgba` over
/// the size cap.
em::val prepare_pixels_at(std::uintptr_t rgba, double width, double height, const PictureChoices& choices) {
  return with_options(choices, [&](const npic::PrepareOptions& options) {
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
  });
}

/// The picture format the library reads that the file's first `size` bytes
/// at `head` announce ("PNG", "JPEG", "GIF" or "BMP"), else "".
std::string picture_format_at(std::uintptr_t head, std::size_t size) {
  return npic::format_name(npic::picture_format(at(head), size));
}

}  // namespace

EMSCRIPTEN_BINDINGS(norvane_picture) {
  em::function("pictureBitmapName", &norvane::picture_bitmap_name);
  em::function("colourModeNames", &colour_mode_names);
  em::function("colourModeChoices", &colour_mode_choices);
  em::value_object<PictureChoices>("PictureChoices")
      .field("colours", &PictureChoices::colours)
      .field("background", &PictureChoices::background)
      .field("bits", &PictureChoices::bits)
      .field("size", &PictureChoices::size)
      .field("filter", &PictureChoices::filter)
      .field("keepOrientation", &PictureChoices::keepOrientation);
  em::function("pictureChoicesError", &picture_choices_error);
  em::function("preparePictureAt", &prepare_picture_at);
  em::function("preparePixelsAt", &prepare_pixels_at);
  em::function("pictureFormatAt", &picture_format_at);
  em::constant("formatsRead", std::string(npic::kFormatsRead));
  em::constant("maxPicturePixels", static_cast<double>(npic::kMaxPicturePixels));
  // The refusal for a picture whose bytes the module's memory cannot take.
  em::constant("noPictureMemoryText", std::string(npic::kNoMemoryToReadPicture));
}
