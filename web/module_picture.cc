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
  for (const npic::ColourMode mode : {npic::ColourMode::kKeep, npic::ColourMode::kNearest,
                                      npic::ColourMode::kFloydSteinberg, npic::ColourMode::kAtkinson,
                                      npic::ColourMode::kOrdered}) {
    names.call<void>("push", std::string(npic::colour_mode_name(mode)));
  }
  return names;
}

/// Empty, with `*options` set, when `colours`, `background` and `bits` are
/// values norvane-prep takes; else what is wrong.
std::string prepare_options(const std::string& colours, const std::string& background, unsigned bits,
                            npic::PrepareOptions* options) {
  if (!npic::colour_mode_from_name(colours, &options->colours)) return "not a colour mode: " + colours;
  if (!npic::colour_from_text(background, &options->background)) return "not a colour as #RRGGBB: " + background;
  if (bits != 24 && bits != 4) return "not 24 or 4 bits: " + std::to_string(bits);
  options->bits = bits;
  return "";
}

/// make(options) with the options that `colours`, `background` and `bits`
/// name; for options norvane-prep would refuse, { error } with what is
/// wrong, which module_picture.js throws as a TypeError.
template <typename Make>
em::val with_options(const std::string& colours, const std::string& background, unsigned bits, Make make) {
  npic::PrepareOptions options;
  const std::string wrong = prepare_options(colours, background, bits, &options);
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
em::val prepare_picture_at(std::uintptr_t bytes, double size, const std::string& colours,
                           const std::string& background, unsigned bits) {
  return with_options(colours, background, bits, [&](const npic::PrepareOptions& options) {
    npic::PreparedBitmap prepared;
    norvane::Failure err;
    const bool ok = npic::prepare_bitmap(at(bytes), static_cast<std::uint64_t>(size), options, &prepared, &err);
    return prepared_result(ok, prepared, err);
  });
}

/// As prepare_picture_at, from `width` by `height` RGBA pixels at `rgba`
/// that a browser decoded, which it changes; nothing is read at `rgba` over
/// the size cap.
em::val prepare_pixels_at(std::uintptr_t rgba, double width, double height, const std::string& colours,
                          const std::string& background, unsigned bits) {
  return with_options(colours, background, bits, [&](const npic::PrepareOptions& options) {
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
  em::function("preparePictureAt", &prepare_picture_at);
  em::function("preparePixelsAt", &prepare_pixels_at);
  em::function("pictureFormatAt", &picture_format_at);
  em::constant("formatsRead", std::string(npic::kFormatsRead));
  em::constant("maxPicturePixels", static_cast<double>(npic::kMaxPicturePixels));
  // The refusal for a picture whose bytes the module's memory cannot take.
  em::constant("noPictureMemoryText", std::string(npic::kNoPictureMemory));
}
