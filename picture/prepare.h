#ifndef NORVANE_PICTURE_PREPARE_H_
#define NORVANE_PICTURE_PREPARE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "header_out/irgb_palette.h"
#include "picture/colour_mode.h"
#include "picture/decode.h"
#include "messages/failure.h"
#include "picture/scale.h"

namespace norvane_picture {

/// The choices that make a bitmap from a picture; every front end offers these.
struct PrepareOptions {
  ColourMode colours = ColourMode::kKeep;
  norvane::Rgb background{};  ///< What transparent pixels are laid over.
  unsigned bits = 24;                 ///< 24 or 4.
  std::uint64_t max_pixels = kMaxPicturePixels;  ///< The size cap, for a front end with less memory; never above.
  /// The size to scale to before the colours are chosen, as scaled_size
  /// takes it: a side of 0 follows the other, both 0 keep the picture's own.
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  ScaleFilter filter = ScaleFilter::kBox;
  /// Turn a picture upright as its Exif orientation says; false keeps it as stored.
  bool turn_upright = true;
};

/// A bitmap made from a picture, with what the maker should be told.
struct PreparedBitmap {
  std::vector<std::uint8_t> bmp;
  std::vector<std::string> warnings;  ///< One line each, naming no file.
};

/// The colour "#RRGGBB" or "#RGB" (hexadecimal digits, either case) in
/// `text`; false when it is not that.
bool colour_from_text(const std::string& text, norvane::Rgb* colour);

/// The bitmap that the converter reads, made from the picture file `bytes`
/// (`size` of them): decoded, laid over the background, scaled to
/// `options.width` by `options.height` (refused as too large over
/// `options.max_pixels`), its colours chosen
/// as `options.colours` says, written at `options.bits`. At 24 bits the
/// pixels are the colours decoded (kKeep) or the colour-code colours; at 4
/// bits the indices are the codes. The same bytes and options give the same
/// bitmap on every machine.
bool prepare_bitmap(const std::uint8_t* bytes, std::uint64_t size, const PrepareOptions& options,
                    PreparedBitmap* prepared, norvane::Failure* err);

/// As prepare_bitmap, from a file's bytes that are let go once decoded, so
/// that the file and the bitmap are never held together.
bool prepare_bitmap_of_file(std::vector<std::uint8_t>* bytes, const PrepareOptions& options, PreparedBitmap* prepared,
                            norvane::Failure* err);

/// As prepare_bitmap, from a picture decoded elsewhere (by a browser, for a
/// format not read here): `picture->pixels`, width times height pixels of
/// `channels` bytes, are used up. Refused as too large over
/// `options.max_pixels`, and as empty, as a decoded file would be.
bool prepare_decoded_bitmap(DecodedPicture* picture, const PrepareOptions& options, PreparedBitmap* prepared,
                            norvane::Failure* err);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_PREPARE_H_
