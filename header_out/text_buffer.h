#ifndef NORVANE_HEADER_OUT_TEXT_BUFFER_H_
#define NORVANE_HEADER_OUT_TEXT_BUFFER_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "header_out/text_sink.h"

namespace norvane {

/// Gathers text in one fixed buffer and hands it to a sink in large pieces.
class TextBuffer {
 public:
  explicit TextBuffer(TextSink sink);

  /// False when the buffer's memory could not be had.
  bool ready() const { return storage_ != nullptr; }

  /// Appends `size` bytes of text; false when the sink refused a piece.
  bool append(const char* text, std::size_t size);
  /// Appends `text`; false when the sink refused a piece.
  bool append(const std::string& text) { return append(text.data(), text.size()); }

  /// Appends each byte as the constant "0xHH, "; false when the sink refused.
  bool append_constants(const std::uint8_t* bytes, std::size_t count);

  /// Hands what is gathered to the sink; false when it refused.
  bool flush();

 private:
  std::unique_ptr<char[]> storage_;
  TextSink sink_;
  std::size_t used_ = 0;
};

}  // namespace norvane

#endif  // NORVANE_HEADER_OUT_TEXT_BUFFER_H_
