/*
 * Turns picture bytes, or pixels decoded elsewhere, into a bitmap with a 24-bit or 4-bit layout.
 * Both byte entry points decode first and then hand over to prepare_decoded_bitmap, which holds
 * the rest of the path: checks on size and pixels, then background, scaling, colour choice and
 * writing. That order matters, since the later steps read three bytes per pixel and multiply sides
 * that the checks have bounded. Refusals go through `err` with a false return, and large buffers
 * are dropped as soon as the next step has its own copy.
 */
#include "picture/prepare.h"

#include <algorithm>
#include <new>
#include <string>

#include "picture/bmp_writer.h"
#include "picture/composite.h"
#include "picture/decode.h"
#include "picture/picture_messages.h"
#include "picture/reduce_colours.h"
#include "picture/scale.h"

namespace norvane_picture {

namespace {

// Gives -1 for a character that is not a hexadecimal digit, so callers must test the result before
// doing arithmetic with it.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string frames_warning(const DecodedPicture& picture) {
  const std::string frames = std::to_string(picture.frames);
  if (picture.format == PictureFormat::kGif) return "a GIF of " + frames + " frames: only the first is taken";
  return "an animated PNG of " + frames + " frames: only its still picture is taken";
}

}  // namespace

bool colour_from_text(const std::string& text, norvane::Rgb* colour) {
  if ((text.size() != 7 && text.size() != 4) || text[0] != '#') return false;
  // "#RGB" stands for "#RRGGBB", each digit given twice, as CSS reads it.
  const bool short_form = text.size() == 4;
  int channel[3];
  for (int i = 0; i < 3; ++i) {
    // For i = 1, "#F8a" reads text[2], '8', and uses it twice: 16 * 8 + 8 = 136. "#0aFf80" reads
    // text[3] and text[4], giving 255.
    const int high = hex_digit(text[short_form ? 1 + i : 1 + 2 * i]);
    const int low = short_form ? high : hex_digit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return false;
    channel[i] = 16 * high + low;
  }
  // Written only once all three channels have parsed, so a refused text leaves `colour` as it was.
  colour->red = static_cast<std::uint8_t>(channel[0]);
  colour->green = static_cast<std::uint8_t>(channel[1]);
  colour->blue = static_cast<std::uint8_t>(channel[2]);
  return true;
}

bool prepare_bitmap(const std::uint8_t* bytes, std::uint64_t size, const PrepareOptions& options,
                    PreparedBitmap* prepared, norvane::Failure* err) {
  DecodedPicture picture;
  if (!decode_picture(bytes, size, &picture, err, options.max_pixels, options.turn_upright)) return false;
  return prepare_decoded_bitmap(&picture, options, prepared, err);
}

bool prepare_bitmap_of_file(std::vector<std::uint8_t>* bytes, const PrepareOptions& options, PreparedBitmap* prepared,
                            norvane::Failure* err) {
  DecodedPicture picture;
  const bool decoded =
      decode_picture(bytes->data(), bytes->size(), &picture, err, options.max_pixels, options.turn_upright);
  // Swapping with an empty temporary gives up the capacity too, which clear() would keep. It runs
  // whether or not decoding worked, so the caller's bytes are gone on failure as well.
  std::vector<std::uint8_t>().swap(*bytes);
  return decoded && prepare_decoded_bitmap(&picture, options, prepared, err);
}

bool prepare_decoded_bitmap(DecodedPicture* decoded, const PrepareOptions& options, PreparedBitmap* prepared,
                            norvane::Failure* err) {
  DecodedPicture& picture = *decoded;
  // A caller can lower the cap but not raise it.
  const std::uint64_t max_pixels = std::min(options.max_pixels, kMaxPicturePixels);
  if (over_size_cap(picture.width, picture.height, max_pixels)) {
    *err = {norvane::FailureKind::kTooLarge, too_large_text(picture.width, picture.height, max_pixels)};
    return false;
  }
  if (picture.width == 0 || picture.height == 0) {
    *err = {norvane::FailureKind::kDamaged, empty_picture_text(picture.width, picture.height)};
    return false;
  }
  if (!picture.pixels || (picture.channels != 3 && picture.channels != 4)) {
    err->kind = norvane::FailureKind::kDamaged;
    err->text = "no pixels of 3 or 4 channels";
    return false;
  }
  // A side asked over the cap is refused as asked, before any product.
  if (options.width > max_pixels || options.height > max_pixels) {
    *err = {norvane::FailureKind::kTooLarge, "a size of " + (options.width ? std::to_string(options.width) : "") +
                                                 "x" + (options.height ? std::to_string(options.height) : "") +
                                                 ", over " + size_cap_text(max_pixels)};
    return false;
  }
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  scaled_size(picture.width, picture.height, options.width, options.height, &width, &height);
  // Needed besides the check on the sides asked, because a side left at 0 is derived: an 8 by 4
  // picture asked for height 100000 becomes 200000 wide.
  if (over_size_cap(width, height, max_pixels)) {
    *err = {norvane::FailureKind::kTooLarge, "scaled to " + too_large_text(width, height, max_pixels)};
    return false;
  }
  try {
    if (picture.frames > 1) prepared->warnings.push_back(frames_warning(picture));
    std::uint8_t* rgb = picture.pixels.get();
    const std::uint64_t pixels = picture.width * picture.height;
    if (picture.channels == 4) composite_over(rgb, pixels, options.background);
    std::vector<std::uint8_t> scaled;
    if (width != picture.width || height != picture.height) {
      scaled = scale_rgb(rgb, picture.width, picture.height, width, height, options.filter);
      // `rgb` points into these pixels until the next line moves it to the scaled copy, which must
      // outlive every later read.
      picture.pixels.reset();
      rgb = scaled.data();
    }
    if (options.bits == 4) {
      prepared->bmp = write_bmp4(width, height, colour_codes(rgb, width, height, options.colours));
    } else if (options.colours == ColourMode::kKeep) {
      prepared->bmp = write_bmp24_from(width, height, rgb);
    } else {
      std::vector<std::uint8_t> codes = colour_codes(rgb, width, height, options.colours);
      // From here only the codes are read. Both pixel buffers go before the bitmap is allocated,
      // to lower peak memory, and `rgb` must not be used again.
      picture.pixels.reset();
      scaled = std::vector<std::uint8_t>();
      prepared->bmp = write_bmp24_of_codes(width, height, codes);
    }
  } catch (const std::bad_alloc&) {
    // Leaves running out of memory with the same sign as a writer that returns nothing, so one
    // test below covers both.
    prepared->bmp.clear();
  }
  // The size cap keeps every bitmap far below the writer's limit: an empty
  // one is memory that could not be had.
  if (prepared->bmp.empty()) {
    *err = {norvane::FailureKind::kNoMemory, kNoBitmapMemory};
    return false;
  }
  return true;
}

}  // namespace norvane_picture
