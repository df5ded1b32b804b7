/*
 * Opens a replacement file, streams the header text into it and then finishes or abandons it; a
 * failure sets one message, and success leaves `*err` untouched.
 */
#include "header_out/header_writer.h"

#include <cstdio>

#include "header_out/header_text.h"
#include "messages/messages.h"
#include "platform/replace_file.h"

namespace norvane {

bool write_header_file(const std::string& file_name, const std::string& macro_name,
                       const LoadedBitmap& bitmap, std::string* err) {
  ReplacementFile out;
  if (!begin_replacement(file_name, &out)) {
    *err = cannot_create(file_name);
    return false;
  }
  // The text arrives in large pieces already; a second buffer would only copy it.
  std::setvbuf(out.file, nullptr, _IONBF, 0);
  const bool written = write_header_text(
      macro_name, bitmap, kNativeLineEnd,
      [&out](const char* data, std::size_t size) {
        // With items of one byte the result is a byte count, so a short write returns false and
        // stops the text.
        return std::fwrite(data, 1, size, out.file) == size;
      });
  if (!written) {
    abandon_replacement(&out);
    *err = cannot_write(file_name);
    return false;
  }
  switch (finish_replacement(&out)) {
    case FinishResult::kReplaced:
      return true;
    case FinishResult::kWriteFailed:
      *err = cannot_write(file_name);
      return false;
    case FinishResult::kMoveRefused:
      // A refused move shares the message of a file that could not be opened.
      break;
  }
  *err = cannot_create(file_name);
  return false;
}

}  // namespace norvane
