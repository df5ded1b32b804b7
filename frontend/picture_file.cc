#include "frontend/picture_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>

#include "frontend/frontend_messages.h"
#include "picture/decode.h"
#include "picture/picture_messages.h"
#include "platform/file_problem.h"
#include "platform/input_file.h"
#include "platform/terminal.h"

namespace norvane_frontend {

namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool over_cap(const std::string& path, std::string* err) {
  *err = picture_refused_text(path, norvane_picture::kPictureFileOverCap);
  return false;
}

bool no_memory(const std::string& path, std::string* err) {
  *err = picture_refused_text(path, "not enough memory to read it");
  return false;
}

// A stream that cannot seek, standard input or a pipe, read to its end a
// piece at a time, within the same cap as a file's size.
bool read_stream(std::FILE* file, const std::string& path, std::vector<std::uint8_t>* bytes, std::string* err) {
  constexpr std::size_t kPiece = 1 << 16;
  bytes->clear();
  for (;;) {
    const std::size_t had = bytes->size();
    try {
      bytes->resize(had + kPiece);
    } catch (const std::bad_alloc&) {
      return no_memory(path, err);
    }
    const std::size_t got = std::fread(bytes->data() + had, 1, kPiece, file);
    bytes->resize(had + got);
    if (bytes->size() > norvane_picture::kMaxPictureFileBytes) return over_cap(path, err);
    if (got < kPiece) break;
  }
  if (std::ferror(file)) {
    *err = cannot_read_text(path);
    return false;
  }
  return true;
}

}  // namespace

bool is_standard_input(const std::string& path) { return path == "-"; }

bool read_picture_file(const std::string& path, std::vector<std::uint8_t>* bytes, std::string* err) {
  if (is_standard_input(path)) {
    norvane::use_binary_input();
    return read_stream(stdin, path, bytes, err);
  }
  // A folder before the open, which on Windows fails for one and elsewhere does not.
  if (norvane::is_directory(path)) {
    *err = cannot_read_text(path, norvane::FileProblem::kIsFolder);
    return false;
  }
  errno = 0;
  std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    *err = cannot_open_text(path, norvane::open_problem(path, errno));
    return false;
  }
  std::uint64_t length = 0;
  if (!norvane::file_length(file.get(), &length) || !norvane::seek_from_start(file.get(), 0)) {
    // A pipe or a FIFO has no length to measure, and nothing was read from it yet.
    return read_stream(file.get(), path, bytes, err);
  }
  if (length > norvane_picture::kMaxPictureFileBytes) return over_cap(path, err);
  try {
    bytes->resize(static_cast<std::size_t>(length));
  } catch (const std::bad_alloc&) {
    return no_memory(path, err);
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
