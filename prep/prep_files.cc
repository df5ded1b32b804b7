#include "prep/prep_files.h"

#include <cstdio>
#include <memory>
#include <new>

#include "platform/file_identity.h"
#include "platform/input_file.h"
#include "platform/replace_file.h"
#include "platform/terminal.h"
#include "prep/options.h"
#include "prep/prep_messages.h"

namespace norvane_prep {

namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The decoder reads at most this much: it counts bytes in an int.
constexpr std::uint64_t kMaxInputBytes = 0x7FFFFFFF;

}  // namespace

bool read_input(const std::string& path, std::vector<std::uint8_t>* bytes, std::string* err) {
  // A folder before the open, which on Windows fails for one and elsewhere does not.
  if (norvane::is_directory(path)) {
    *err = cannot_read_text(path);
    return false;
  }
  std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    *err = cannot_open_text(path);
    return false;
  }
  std::uint64_t length = 0;
  if (!norvane::file_length(file.get(), &length) ||
      !norvane::seek_from_start(file.get(), 0)) {
    *err = cannot_read_text(path);
    return false;
  }
  if (length > kMaxInputBytes) {
    *err = picture_refused_text(path, "a file of 2 GiB or more, over the size cap of the files read");
    return false;
  }
  try {
    bytes->resize(static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
    *err = picture_refused_text(path, "not enough memory to read it");
    return false;
  }
  // One byte more is asked for, so that a file that grew is not cut short unnoticed.
  std::uint8_t beyond = 0;
  if (std::fread(bytes->data(), 1, bytes->size(), file.get()) != bytes->size() ||
      std::fread(&beyond, 1, 1, file.get()) != 0 || std::ferror(file.get())) {
    *err = cannot_read_text(path);
    return false;
  }
  return true;
}

bool check_output_target(const std::string& output, const std::string& input, std::string* err) {
  if (is_standard_output(output)) {
    if (norvane::output_is_terminal()) {
      *err = kBitmapToTerminal;
      return false;
    }
    if (!norvane::standard_output_is(input)) return true;
    *err = output_into_input_text(input);
    return false;
  }
  // The replacement follows links to the file they lead to, and a hard link
  // is the file itself: identity decides, not the name.
  if (!norvane::same_file(output, input)) return true;
  *err = output_is_input_text(output, input);
  return false;
}

bool write_output(const std::string& output, const std::vector<std::uint8_t>& bmp, std::string* err) {
  if (is_standard_output(output)) {
    norvane::use_binary_output();
    const bool written = std::fwrite(bmp.data(), 1, bmp.size(), stdout) == bmp.size();
    if (std::fflush(stdout) == 0 && written) return true;
    *err = kCannotWriteStdout;
    return false;
  }
  const norvane::ReplaceOutcome outcome = norvane::replace_file(output, [&bmp](std::FILE* file) {
    return std::fwrite(bmp.data(), 1, bmp.size(), file) == bmp.size();
  });
  if (outcome == norvane::ReplaceOutcome::kCannotCreate) *err = cannot_create_text(output);
  if (outcome == norvane::ReplaceOutcome::kCannotWrite) *err = cannot_write_text(output);
  return outcome == norvane::ReplaceOutcome::kReplaced;
}

}  // namespace norvane_prep
