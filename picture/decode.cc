#include "picture/decode.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <stb_image.h>

#include "picture/file_walk.h"
#include "picture/picture_messages.h"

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
  const char* reason = stbi_failure_reason();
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
  void operator()(void* pixels) const { stbi_image_free(pixels); }
};

// 16 bits to 8, rounded to the nearest: 65535 is 255, 32896 is 128.
std::uint8_t round_to_8(std::uint16_t value) {
  return static_cast<std::uint8_t>((std::uint32_t{value} * 255 + 32767) / 65535);
}

// The pixels come in the size the header gave, which the cap was checked on.
bool same_size(int width, int height, std::uint64_t w, std::uint64_t h) {
  return static_cast<std::uint64_t>(width) == w && static_cast<std::uint64_t>(height) == h;
}

bool changed_size(norvane::Failure* err, PictureFormat format) {
  return fail(err, norvane::FailureKind::kDamaged,
              std::string("a damaged ") + format_name(format) + " picture: its size is not the one its header gives");
}

}  // namespace

bool decode_picture(const std::uint8_t* bytes, std::uint64_t size, DecodedPicture* picture, norvane::Failure* err,
                    std::uint64_t max_pixels) {
  if (max_pixels > kMaxPicturePixels) max_pixels = kMaxPicturePixels;
  const PictureFormat format = picture_format(bytes, size);
  if (format == PictureFormat::kUnknown) {
    const std::string name = unread_format_name(bytes, size);
    if (!name.empty()) {
      return fail(err, norvane::FailureKind::kUnsupportedFormat,
                  "a " + name + " picture, a format not read here: the formats read are " + kFormatsRead);
    }
    return fail(err, norvane::FailureKind::kNotAPicture,
                std::string("not a picture: the formats read are ") + kFormatsRead);
  }
  // The decoder counts bytes in an int.
  if (size > static_cast<std::uint64_t>(INT_MAX)) {
    return fail(err, norvane::FailureKind::kTooLarge, "a file of 2 GiB or more, over the size cap of the files read");
  }
  const int length = static_cast<int>(size);
  int width = 0;
  int height = 0;
  int channels = 0;
  const FileWalk walk = walk_file(format, bytes, size);
  if (walk.damage != nullptr) {
    return fail(err, norvane::FailureKind::kDamaged,
                std::string("a damaged ") + format_name(format) + " picture that cannot be decoded (" + walk.damage + ")");
  }
  // The cap from the file's own header before the decoder reads it: stb
  // refuses some sizes over the cap in words of its own.
  if (walk.sized && over_size_cap(walk.width, walk.height, max_pixels)) {
    return too_large(err, walk.width, walk.height, max_pixels);
  }
  if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
    if (walk.truncated) return truncated(err, format);
    return decoder_failed(err, format, max_pixels);
  }
  const std::uint64_t w = static_cast<std::uint64_t>(width);
  const std::uint64_t h = static_cast<std::uint64_t>(height);
  if (w == 0 || h == 0) {
    return fail(err, norvane::FailureKind::kDamaged, empty_picture_text(w, h));
  }
  if (over_size_cap(w, h, max_pixels)) return too_large(err, w, h, max_pixels);
  if (walk.truncated) return truncated(err, format);
  if (walk.pixel_damage != nullptr) {
    return fail(err, norvane::FailureKind::kDamaged, std::string("a damaged ") + format_name(format) +
                                                         " picture that cannot be decoded (" + walk.pixel_damage + ")");
  }

  // Alpha where the file may hold it: stb counts a palette PNG with tRNS,
  // grey with alpha and RGBA as 2 or 4 channels.
  const int wanted = channels == 2 || channels == 4 ? 4 : 3;
  const std::uint64_t values = static_cast<std::uint64_t>(wanted) * w * h;
  if (format == PictureFormat::kPng && stbi_is_16_bit_from_memory(bytes, length)) {
    std::unique_ptr<stbi_us, FreeStb> wide(stbi_load_16_from_memory(bytes, length, &width, &height, &channels, wanted));
    if (!wide) return decoder_failed(err, format, max_pixels);
    if (!same_size(width, height, w, h)) return changed_size(err, format);
    // Rounded into the first half of the decoder's own buffer, in place.
    std::uint8_t* narrow = reinterpret_cast<std::uint8_t*>(wide.get());
    for (std::uint64_t i = 0; i < values; ++i) narrow[i] = round_to_8(wide.get()[i]);
    picture->pixels.reset(narrow, FreeStb());
    wide.release();
  } else {
    std::unique_ptr<stbi_uc, FreeStb> decoded(stbi_load_from_memory(bytes, length, &width, &height, &channels, wanted));
    if (!decoded) return decoder_failed(err, format, max_pixels);
    if (!same_size(width, height, w, h)) return changed_size(err, format);
    picture->pixels.reset(decoded.release(), FreeStb());
  }
  picture->channels = static_cast<unsigned>(wanted);
  picture->width = w;
  picture->height = h;
  picture->format = format;
  picture->frames = walk.frames == 0 ? 1 : walk.frames;
  return true;
}

}  // namespace norvane_picture
