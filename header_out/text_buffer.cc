/*
 * Gathers text and byte constants in one buffer of 1 MiB and calls the sink when it has no room
 * left or on flush(), so the sink gets few, large pieces. Both append paths write at used_ and
 * move it on; text is split wherever the buffer ends, constants are kept whole. What is still
 * gathered at the end reaches the sink only through a last flush(), and ready() has to be true
 * before the first append.
 */
#include "header_out/text_buffer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <utility>

#include "header_out/row_kernels.h"

namespace norvane {

namespace {

// Each constant is the six characters "0xAB, "; entries are eight wide so
// that one fixed-size copy stores a constant.
constexpr std::array<std::array<char, 8>, 256> make_constant_table() {
  constexpr char digits[] = "0123456789ABCDEF";
  std::array<std::array<char, 8>, 256> table{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    table[byte] = {'0', 'x', digits[byte >> 4], digits[byte & 15], ',', ' ', 0, 0};
  }
  return table;
}

constexpr auto kConstants = make_constant_table();

constexpr std::size_t kBufferBytes = 1 << 20;
constexpr std::size_t kBufferSlack = kConstantSlack;  // Room for the last wide store.

}  // namespace

TextBuffer::TextBuffer(TextSink sink)
    : storage_(new (std::nothrow) char[kBufferBytes + kBufferSlack]),
      sink_(std::move(sink)),
      format_(row_kernels().format_constants) {}

bool TextBuffer::append(const char* text, std::size_t size) {
  while (size > 0) {
    if (used_ == kBufferBytes && !flush()) return false;
    const std::size_t n = std::min(size, kBufferBytes - used_);
    std::memcpy(storage_.get() + used_, text, n);
    used_ += n;
    text += n;
    size -= n;
  }
  return true;
}

bool TextBuffer::append_constants(const std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    // Whole constants only: an empty buffer takes 1048576 / 6 = 174762 of them and leaves 4 bytes
    // unused.
    std::size_t room = (kBufferBytes - used_) / kConstantChars;
    if (room == 0) {
      if (!flush()) return false;
      room = kBufferBytes / kConstantChars;
    }
    const std::size_t n = std::min(count, room);
    format_(bytes, n, storage_.get() + used_);
    used_ += n * kConstantChars;
    bytes += n;
    count -= n;
  }
  return true;
}

void format_constants_scalar(const std::uint8_t* bytes, std::size_t count, char* out) {
  for (std::size_t i = 0; i < count; ++i) {
    // Copies eight bytes but advances six, so the next constant overwrites the two zeros; the last
    // copy may spill into the slack.
    std::memcpy(out, kConstants[bytes[i]].data(), 8);
    out += kConstantChars;
  }
}

bool TextBuffer::flush() {
  // On a refusal used_ stays as it was, so the text is still held.
  if (used_ > 0 && !sink_(storage_.get(), used_)) return false;
  used_ = 0;
  return true;
}

}  // namespace norvane
