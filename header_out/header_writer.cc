#include "header_out/header_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "platform/files.h"

namespace norvane {

namespace {

// Each constant is the six characters "0xAB, "; entries are eight wide so
// that one fixed-size copy stores a constant.
constexpr std::size_t kConstantChars = 6;

constexpr std::array<std::array<char, 8>, 256> make_constant_table() {
  constexpr char digits[] = "0123456789ABCDEF";
  std::array<std::array<char, 8>, 256> table{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    table[byte] = {'0', 'x', digits[byte >> 4], digits[byte & 15], ',', ' ', 0, 0};
  }
  return table;
}

constexpr auto kConstants = make_constant_table();

// Text is gathered in one fixed buffer and handed on in large pieces.
constexpr std::size_t kBufferBytes = 1 << 20;
constexpr std::size_t kBufferSlack = 8;  // Room for the last wide copy.
constexpr std::size_t kPackChunkPairs = 4096;

class TextBuffer {
 public:
  TextBuffer(char* storage, const TextSink& sink) : storage_(storage), sink_(sink) {}

  bool append(const char* text, std::size_t size) {
    while (size > 0) {
      if (used_ == kBufferBytes && !flush()) return false;
      const std::size_t n = std::min(size, kBufferBytes - used_);
      std::memcpy(storage_ + used_, text, n);
      used_ += n;
      text += n;
      size -= n;
    }
    return true;
  }

  bool append(const std::string& text) { return append(text.data(), text.size()); }

  bool append_constants(const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
      std::size_t room = (kBufferBytes - used_) / kConstantChars;
      if (room == 0) {
        if (!flush()) return false;
        room = kBufferBytes / kConstantChars;
      }
      const std::size_t n = std::min(count, room);
      char* out = storage_ + used_;
      for (std::size_t i = 0; i < n; ++i) {
        std::memcpy(out, kConstants[bytes[i]].data(), 8);
        out += kConstantChars;
      }
      used_ += n * kConstantChars;
      bytes += n;
      count -= n;
    }
    return true;
  }

  bool flush() {
    if (used_ > 0 && !sink_(storage_, used_)) return false;
    used_ = 0;
    return true;
  }

 private:
  char* storage_;
  const TextSink& sink_;
  std::size_t used_ = 0;
};

bool append_colour_row(TextBuffer* text, const std::uint8_t* row, std::uint64_t pairs) {
  std::uint8_t packed[kPackChunkPairs];
  while (pairs > 0) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(pairs, kPackChunkPairs));
    pack_colour_pairs(row, n, packed);
    if (!text->append_constants(packed, n)) return false;
    row += 6 * n;
    pairs -= n;
  }
  return true;
}

constexpr std::uint8_t code_of(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  // Bit 7 of a channel is the channel's own bit; bit 6 of any channel is the
  // intensity bit.
  return static_cast<std::uint8_t>(((blue >> 7) & 1) | ((green >> 6) & 2) | ((red >> 5) & 4) |
                                   (((blue | green | red) >> 3) & 8));
}

// A pixel's code depends only on the top two bits of each channel, so a pair
// of pixels is one of 4096 cases: the packed byte of each, looked up by the
// twelve bits.
constexpr std::array<std::uint8_t, 4096> make_pair_table() {
  std::array<std::uint8_t, 4096> table{};
  for (unsigned index = 0; index < 4096; ++index) {
    auto channel = [index](unsigned n) { return static_cast<std::uint8_t>(((index >> (2 * n)) & 3) << 6); };
    table[index] = static_cast<std::uint8_t>(code_of(channel(0), channel(1), channel(2)) |
                                             code_of(channel(3), channel(4), channel(5)) << 4);
  }
  return table;
}

constexpr auto kPairs = make_pair_table();

// Byte order of a word loaded from memory; the bit arithmetic below wants
// little-endian order on every host.
inline std::uint64_t little_endian(std::uint64_t word) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return __builtin_bswap64(word);
#else
  return word;
#endif
}

std::string with_path(const char* before, const std::string& path) {
  return before + path + "!";
}

}  // namespace

std::uint8_t colour_code(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  return code_of(blue, green, red);
}

void pack_colour_pairs(const std::uint8_t* row, std::size_t pairs, std::uint8_t* out) {
  // Each pair's six bytes are taken in one little-endian load of eight, which
  // needs two readable bytes after the pair: the last pair goes byte by byte.
  std::size_t i = 0;
  for (; i + 1 < pairs; ++i, row += 6) {
    std::uint64_t word;
    std::memcpy(&word, row, sizeof word);
    word = little_endian(word);
    // The top two bits of byte n move to bits 2n and 2n + 1.
    const unsigned index = static_cast<unsigned>(((word >> 6) & 0x3) | ((word >> 12) & 0xC) |
                                                 ((word >> 18) & 0x30) | ((word >> 24) & 0xC0) |
                                                 ((word >> 30) & 0x300) | ((word >> 36) & 0xC00));
    out[i] = kPairs[index];
  }
  for (; i < pairs; ++i, row += 6) {
    const unsigned index = (row[0] >> 6) | (row[1] >> 6) << 2 | (row[2] >> 6) << 4 |
                           (row[3] >> 6) << 6 | (row[4] >> 6) << 8 | (row[5] >> 6) << 10;
    out[i] = kPairs[index];
  }
}

std::vector<std::uint8_t> pack_colour_row(const std::uint8_t* row, std::uint64_t width) {
  std::vector<std::uint8_t> packed(static_cast<std::size_t>(width / 2));
  pack_colour_pairs(row, packed.size(), packed.data());
  return packed;
}

bool write_header_text(const std::string& macro_name, const LoadedBitmap& bitmap,
                       const char* line_end, const TextSink& sink) {
  std::unique_ptr<char[]> storage(new (std::nothrow) char[kBufferBytes + kBufferSlack]);
  if (!storage) return false;
  TextBuffer text(storage.get(), sink);
  const std::string row_end = std::string("\\") + line_end;

  if (!text.append("#define " + macro_name + " { " + row_end)) return false;
  const RowLayout layout = row_layout(bitmap.header);
  const bool colour = bitmap.header.biBitCount == 24;
  for (std::uint64_t r = 0; r < layout.rows; ++r) {
    // The header lists the picture from its top row down, whichever way the
    // file stores the rows.
    const std::uint64_t stored = layout.top_down ? r : layout.rows - 1 - r;
    const std::uint8_t* row = bitmap.pixels.data.get() + stored * layout.stride;
    const bool ok = colour ? append_colour_row(&text, row, layout.bytes_written)
                           : text.append_constants(row, static_cast<std::size_t>(layout.bytes_written));
    if (!ok || !text.append(row_end)) return false;
  }
  return text.append(std::string("}") + line_end) && text.flush();
}

bool write_header_file(const std::string& file_name, const std::string& macro_name,
                       const LoadedBitmap& bitmap, std::string* err) {
  ReplacementFile out;
  if (!begin_replacement(file_name, &out)) {
    *err = with_path("Cannot create ", file_name);
    return false;
  }
  // The text arrives in large pieces already; a second buffer would only copy it.
  std::setvbuf(out.file, nullptr, _IONBF, 0);
  const bool written = write_header_text(
      macro_name, bitmap, kNativeLineEnd,
      [&out](const char* data, std::size_t size) {
        return std::fwrite(data, 1, size, out.file) == size;
      });
  if (!written) {
    abandon_replacement(&out);
    *err = with_path("Cannot write ", file_name);
    return false;
  }
  switch (finish_replacement(&out)) {
    case FinishResult::kReplaced:
      return true;
    case FinishResult::kWriteFailed:
      *err = with_path("Cannot write ", file_name);
      return false;
    case FinishResult::kMoveRefused:
      break;
  }
  *err = with_path("Cannot create ", file_name);
  return false;
}

}  // namespace norvane
