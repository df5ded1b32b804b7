#include "frontend/picture_file.h"

#include <cstdio>
#include <memory>
#include <new>

#include "frontend/frontend_messages.h"
#include "platform/input_file.h"

namespace norvane_frontend {

namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The decoder reads at most this much: it counts bytes in an int.
constexpr std::uint64_t kMaxInputBytes = 0x7FFFFFFF;

}  // namespace

bool read_picture_file(const std::string& path, std::vector<std::uint8_t>* bytes, std::string* err) {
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

}  // namespace norvane_frontend
