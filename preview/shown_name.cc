/*
 * Walks a name byte by byte and copies what is printable, handing bytes from 0x80 up to a UTF-8
 * decoder that returns the length to copy, or 0 to have the byte escaped.
 */
#include "preview/shown_name.h"

#include <cstdint>

namespace norvane_preview {

namespace {

// The length of the UTF-8 sequence of a printable character at `at`, or 0
// where the bytes are not one: a C1 control, an overlong form, a surrogate,
// past U+10FFFF or cut short.
std::size_t printable_sequence(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  std::size_t length = 0;
  std::uint32_t code = 0;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of codes below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(at + i) & 0x3Fu);
  }
  // Indexed by sequence length: the smallest code that needs that many bytes. E0 80 AF decodes to
  // 0x2F, below 0x800, and is rejected as overlong.
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return code <= 0x9F ? 0 : length;
}

}  // namespace

std::string shown_name(const std::string& name) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown;
  for (std::size_t at = 0; at < name.size();) {
    const std::uint8_t c = static_cast<std::uint8_t>(name[at]);
    if (c >= 0x20 && c < 0x7F) {
      shown += name[at++];
      continue;
    }
    if (c >= 0x80) {
      const std::size_t length = printable_sequence(name, at);
      if (length > 0) {
        shown.append(name, at, length);
        at += length;
        continue;
      }
    }
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0x0F];
    }
    // Only one byte is passed after an escape, so the rest of a broken sequence is judged afresh:
    // E2 96 at the end of a name becomes \xe2\x96.
    ++at;
  }
  return shown;
}

}  // namespace norvane_preview
