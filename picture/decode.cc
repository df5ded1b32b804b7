#include "picture/decode.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "picture/bmp_rewrite.h"
#include "picture/exif_orientation.h"
#include "picture/file_walk.h"
#include "picture/jpeg_entropy_check.h"
#include "picture/picture_messages.h"
#include "picture/png_decode.h"
#include "picture/stb_calls.h"

namespace norvane_picture {

namespace {

bool fail(norvane::Failure* err, norvane::FailureKind kind, const std::string& text) {
  err->kind = kind;
  err->text = text;
  return false;
}

bool too_large(norvane::Failure* err, std::uint64_t width, std::uint64_t height, std::uint64_t max_pixels) {
  return fail(err, norvane::FailureKind::kTooLarge, too_large_text(width, height, max_pixels));
}

bool truncated(norvane::Failure* err, PictureFormat format) {
  return fail(err, norvane::FailureKind::kTruncated,
              std::string("truncated: the file ends inside its ") + format_name(format) + " picture");
}

// What stb's last failure on this thread means.
bool decoder_failed(norvane::Failure* err, PictureFormat format, std::uint64_t max_pixels) {
  const char* reason = stb_failure_reason();
  std::string why = reason != nullptr ? reason : "";
  // Some reasons quote the file's bytes (an unknown chunk's type): a
  // message stays printable text.
  for (char& c : why) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  if (why == "outofmem") return fail(err, norvane::FailureKind::kNoMemory, kNoDecodeMemory);
  if (why == "too large") {
    return fail(err, norvane::FailureKind::kTooLarge, "a picture over " + size_cap_text(max_pixels));
  }
  return fail(err, norvane::FailureKind::kDamaged,
              std::string("a damaged ") + format_name(format) + " picture that cannot be decoded" +
                  (why.empty() ? "" : " (" + why + ")"));
}

struct FreeStb {
  void operator()(void* pixels) const { stb_free(pixels); }
};

// The pixels come in the size the header gave, which the cap was checked on.
bool same_size(int width, int height, std::uint64_t w, std::uint64_t h) {
  return static_cast<std::uint64_t>(width) == w && static_cast<std::uint64_t>(height) == h;
}

bool changed_size(norvane::Failure* err, PictureFormat format) {
  return fail(err, norvane::FailureKind::kDamaged,
              std::string("a damaged ") + format_name(format) + " picture: its size is not the one its header gives");
}

/// False, with `*err` set, when the first bytes name no format read here.
bool refuse_unread(const std::uint8_t* bytes, std::uint64_t size, PictureFormat format, norvane::Failure* err) {
  if (format != PictureFormat::kUnknown) return true;
  const std::string name = unread_format_name(bytes, size);
  if (!name.empty()) {
    const bool vowel = std::strchr("AEIOU", name[0]) != nullptr || name == "SVG";
    return fail(err, norvane::FailureKind::kUnsupportedFormat,
                (vowel ? "an " : "a ") + name + " picture, a format not read here: the formats read are " +
                    kFormatsRead);
  }
  return fail(err, norvane::FailureKind::kNotAPicture,
              std::string("not a picture: the formats read are ") + kFormatsRead);
}

/// False, with `*err` set, when the walk over the file's blocks found it
/// damaged, of a kind not read, over the cap, cut short, or (for a JPEG) of
/// too many scans or short entropy data: all before the decoder reads it.
bool check_walk(const std::uint8_t* bytes, std::uint64_t size, PictureFormat format, const FileWalk& walk,
                norvane::Failure* err, std::uint64_t max_pixels) {
  if (walk.damage != nullptr) {
    return fail(err, norvane::FailureKind::kDamaged,
                std::string("a damaged ") + format_name(format) + " picture that cannot be decoded (" + walk.damage + ")");
  }
  if (walk.unread != nullptr) {
    return fail(err, norvane::FailureKind::kUnsupportedFormat,
                std::string(walk.unread) + " is not read: the JPEGs read are 8-bit Huffman-coded baseline and progressive ones");
  }
  // The cap from the file's own header before the decoder reads it: stb
  // refuses some sizes over the cap in words of its own.
  if (walk.sized && over_size_cap(walk.width, walk.height, max_pixels)) {
    return too_large(err, walk.width, walk.height, max_pixels);
  }
  if (walk.truncated) return truncated(err, format);
  if (format == PictureFormat::kJpeg && walk.scans > kMaxJpegScans) {
    return fail(err, norvane::FailureKind::kTooLarge,
                "a JPEG picture of " + std::to_string(walk.scans) + " scans, over the bound of " +
                    std::to_string(kMaxJpegScans) + " scans");
  }
  if (format == PictureFormat::kJpeg) {
    if (const char* why = jpeg_entropy_damage(bytes, size)) {
      return fail(err, norvane::FailureKind::kDamaged, std::string("a damaged JPEG picture that cannot be decoded (") + why + ")");
    }
  }
  return true;
}

/// A JPEG, GIF or BMP (a BMP kind stb misreads rewritten first) decoded by
/// stb, its size checked again against the cap and the walk's.
bool decode_with_stb(const std::uint8_t* bytes, std::uint64_t size, PictureFormat format, const FileWalk& walk,
                     DecodedPicture* picture, norvane::Failure* err, std::uint64_t max_pixels) {
  // BMP kinds the decoder misreads or does not read, rewritten as one it reads.
  std::vector<std::uint8_t> rewritten;
  if (format == PictureFormat::kBmp) {
    if (!rewrite_bmp(bytes, size, &rewritten, err)) return false;
    if (!rewritten.empty()) {
      bytes = rewritten.data();
      size = rewritten.size();
    }
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  const int length = static_cast<int>(size);
  if (!stb_info(bytes, length, &width, &height, &channels)) {
    return decoder_failed(err, format, max_pixels);
  }
  // A BMP stored top row first gives its height negative here.
  const std::uint64_t w = static_cast<std::uint64_t>(width);
  const std::uint64_t h = height < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(height) : static_cast<std::uint64_t>(height);
  if (w == 0 || h == 0) {
    return fail(err, norvane::FailureKind::kDamaged, empty_picture_text(w, h));
  }
  if (over_size_cap(w, h, max_pixels)) return too_large(err, w, h, max_pixels);
  if (walk.pixel_damage != nullptr) {
    return fail(err, norvane::FailureKind::kDamaged, std::string("a damaged ") + format_name(format) +
                                                         " picture that cannot be decoded (" + walk.pixel_damage + ")");
  }

  // Alpha where the file may hold it: stb counts a palette PNG with tRNS,
  // grey with alpha and RGBA as 2 or 4 channels.
  const int wanted = channels == 2 || channels == 4 ? 4 : 3;
  std::unique_ptr<std::uint8_t, FreeStb> decoded(stb_load(bytes, length, &width, &height, &channels, wanted));
  if (!decoded) return decoder_failed(err, format, max_pixels);
  if (!same_size(width, height, w, h)) return changed_size(err, format);
  picture->pixels.reset(decoded.release(), FreeStb());
  picture->channels = static_cast<unsigned>(wanted);
  picture->width = w;
  picture->height = h;
  picture->format = format;
  return true;
}

bool decode_stored(const std::uint8_t* bytes, std::uint64_t size, DecodedPicture* picture, norvane::Failure* err,
                   std::uint64_t max_pixels) {
  if (max_pixels > kMaxPicturePixels) max_pixels = kMaxPicturePixels;
  const PictureFormat format = picture_format(bytes, size);
  if (!refuse_unread(bytes, size, format, err)) return false;
  if (size > kMaxPictureFileBytes) return fail(err, norvane::FailureKind::kTooLarge, kPictureFileOverCap);
  const FileWalk walk = walk_file(format, bytes, size);
  if (!check_walk(bytes, size, format, walk, err, max_pixels)) return false;
  if (format == PictureFormat::kPng) {
    if (!decode_png(bytes, size, picture, err)) return false;
  } else {
    if (!decode_with_stb(bytes, size, format, walk, picture, err, max_pixels)) return false;
    picture->orientation = walk.orientation;
  }
  picture->frames = walk.frames == 0 ? 1 : walk.frames;
  return true;
}

}  // namespace

bool decode_picture(const std::uint8_t* bytes, std::uint64_t size, DecodedPicture* picture, norvane::Failure* err,
                    std::uint64_t max_pixels, bool turn) {
  if (!decode_stored(bytes, size, picture, err, max_pixels)) return false;
  if (turn && !turn_upright(picture)) {
    picture->pixels.reset();
    return fail(err, norvane::FailureKind::kNoMemory, kNoDecodeMemory);
  }
  return true;
}

}  // namespace norvane_picture
