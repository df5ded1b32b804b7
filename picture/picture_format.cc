/*
 * Recognises picture formats by comparing the first bytes of a file with known signatures,
 * decoding nothing. picture_format picks one of the formats read, and format_name turns that value
 * into text. unread_format_name searches separately for formats that are recognised but not read,
 * so it gives "" for a PNG just as it does for unknown bytes. Fixed signatures are compared
 * through starts_with, which keeps the comparison inside the `size` bytes given.
 */
#include "picture/picture_format.h"

#include <cstring>

namespace norvane_picture {

const char kFormatsRead[] = "PNG, JPEG, GIF and BMP";

namespace {

bool starts_with(const std::uint8_t* bytes, std::uint64_t size, std::uint64_t at, const char* magic,
                 std::uint64_t length) {
  // The size test comes first, so memcmp never reads past the end and a short or empty file simply
  // fails to match. The length is passed because some signatures contain zero bytes, where a
  // string comparison would stop.
  return size >= at + length && std::memcmp(bytes + at, magic, length) == 0;
}

}  // namespace

PictureFormat picture_format(const std::uint8_t* bytes, std::uint64_t size) {
  if (starts_with(bytes, size, 0, "\x89PNG\r\n\x1a\n", 8)) return PictureFormat::kPng;
  if (starts_with(bytes, size, 0, "\xff\xd8\xff", 3)) return PictureFormat::kJpeg;
  if (starts_with(bytes, size, 0, "GIF87a", 6) || starts_with(bytes, size, 0, "GIF89a", 6)) {
    return PictureFormat::kGif;
  }
  if (starts_with(bytes, size, 0, "BM", 2)) return PictureFormat::kBmp;
  return PictureFormat::kUnknown;
}

const char* format_name(PictureFormat format) {
  switch (format) {
    case PictureFormat::kPng: return "PNG";
    case PictureFormat::kJpeg: return "JPEG";
    case PictureFormat::kGif: return "GIF";
    case PictureFormat::kBmp: return "BMP";
    case PictureFormat::kUnknown: break;
  }
  return "";
}

std::string unread_format_name(const std::uint8_t* bytes, std::uint64_t size) {
  struct Magic {
    std::uint64_t at;
    const char* bytes;
    std::uint64_t length;
    const char* name;
  };
  // Only signatures long enough not to be met by chance.
  static const Magic kMagics[] = {
      {0, "II*\0", 4, "TIFF"},
      {0, "MM\0*", 4, "TIFF"},
      {0, "8BPS", 4, "Photoshop"},
      {0, "qoif", 4, "QOI"},
      {4, "ftypavif", 8, "AVIF"},
      {4, "ftypavis", 8, "AVIF"},
      {4, "ftypheic", 8, "HEIF"},
      {4, "ftypheix", 8, "HEIF"},
      {4, "ftypmif1", 8, "HEIF"},
      {0, "\xff\x0a", 2, "JPEG XL"},
      {0, "\0\0\0\x0cJXL \r\n\x87\n", 12, "JPEG XL"},
      {0, "\0\0\0\x0cjP  \r\n\x87\n", 12, "JPEG 2000"},
      {0, "#?RADIANCE", 10, "Radiance HDR"},
      {0, "#?RGBE", 6, "Radiance HDR"},
      {0, "v/1\x01", 4, "OpenEXR"},
  };
  // Bytes 4 to 7, between the two tags, hold a length that differs from file to file, so one run
  // of bytes in the table could not express this signature.
  if (starts_with(bytes, size, 0, "RIFF", 4) && starts_with(bytes, size, 8, "WEBP", 4)) return "WebP";
  for (const Magic& magic : kMagics) {
    if (starts_with(bytes, size, magic.at, magic.bytes, magic.length)) return magic.name;
  }
  // SVG: XML text, after a byte-order mark and white space, whose first
  // element is an svg one (an XML declaration, comments or a DOCTYPE may
  // come before it).
  std::uint64_t at = starts_with(bytes, size, 0, "\xEF\xBB\xBF", 3) ? 3 : 0;
  while (at < size && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n')) ++at;
  if (starts_with(bytes, size, at, "<svg", 4)) return "SVG";
  if (starts_with(bytes, size, at, "<?xml", 5) || starts_with(bytes, size, at, "<!--", 4) ||
      starts_with(bytes, size, at, "<!DOCTYPE", 9)) {
    // A prefix matched, so `at` is below `size` and the subtraction cannot wrap. At most 4096
    // bytes are searched: with `at` 3 and a size of 10000, `end` is 4099, and an svg element
    // beyond it is not found.
    const std::uint64_t end = size - at < 4096 ? size : at + 4096;
    const std::string head(reinterpret_cast<const char*>(bytes + at), end - at);
    if (head.find("<svg") != std::string::npos) return "SVG";
  }
  // Netpbm: "P1" to "P7" and a white-space character.
  if (size >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7' &&
      (bytes[2] == ' ' || bytes[2] == '\n' || bytes[2] == '\r' || bytes[2] == '\t')) {
    return "Netpbm";
  }
  return "";
}

}  // namespace norvane_picture
