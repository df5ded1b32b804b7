/*
 * Streams the header text into a file opened by replace_file, then turns the outcome into a result
 * and, on failure, a message. The shorter overload just supplies the platform's line end.
 */
#include "writer/header_writer.h"

#include <cstdio>

#include "writer/header_text.h"
#include "messages/messages.h"
#include "platform/replace_file.h"

namespace norvane {

bool write_header_file(const std::string& file_name, const std::string& macro_name,
                       const LoadedBitmap& bitmap, std::string* err) {
  return write_header_file(file_name, macro_name, bitmap, native_line_end(), err);
}

bool write_header_file(const std::string& file_name, const std::string& macro_name,
                       const LoadedBitmap& bitmap, LineEnd line_end, std::string* err) {
  const ReplaceOutcome outcome = replace_file(file_name, [&](std::FILE* file) {
    // The text arrives in large pieces already; a second buffer would only copy it.
    std::setvbuf(file, nullptr, _IONBF, 0);
    return write_header_text(macro_name, bitmap, line_end_text(line_end), [file](const char* data, std::size_t size) {
      // A short write counts as a refusal, which makes write_header_text return false and carries
      // the failure back to replace_file.
      return std::fwrite(data, 1, size, file) == size;
    });
  });
  // On success neither branch runs, so *err keeps its earlier value.
  if (outcome == ReplaceOutcome::kCannotCreate) *err = cannot_create(file_name);
  if (outcome == ReplaceOutcome::kCannotWrite) *err = cannot_write(file_name);
  return outcome == ReplaceOutcome::kReplaced;
}

}  // namespace norvane
