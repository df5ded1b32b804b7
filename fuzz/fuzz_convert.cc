// Takes any bytes as the content of an input file, runs the reader and, when
// it accepts them, the writer into memory, and checks what must hold of the
// outcome: a refusal gives one of the reader's messages; a header has rows + 2
// lines, and biWidth / 2 constants on each row line. The same bytes, taken as
// one row, go through every version of the writer's loops that this
// processor runs, which must give the scalar version's bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "reader/bitmap_reader.h"
#include "bitmap/row_layout.h"
#include "writer/header_text.h"
#include "header_out/row_kernels.h"
#include "messages/messages.h"

namespace {

const std::string& scratch_path() {
  static const std::string path = [] {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/norvane-fuzz-" +
           std::to_string(static_cast<long>(getpid())) + ".bmp";
  }();
  return path;
}

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz check failed: %s: %s\n", what, detail.c_str());
  std::abort();
}

bool is_reader_message(const std::string& message) {
  for (const char* known : norvane::kContentRefusals) {
    if (message == known) return true;
  }
  return false;
}

void check_header(const norvane::LoadedBitmap& bitmap, const std::string& text) {
  const norvane::RowLayout layout = norvane::row_layout(bitmap.header);
  std::uint64_t lines = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) fail("text does not end with a line end", text.substr(start));
    const std::string line = text.substr(start, end - start);
    if (lines == 0) {
      if (line != "#define FUZZ { \\") fail("opening line", line);
    } else if (lines <= layout.rows) {
      // Each constant is "0xHH, "; then a backslash.
      if (line.size() != 6 * layout.listed_bytes + 1 || line.back() != '\\') fail("row line", line);
      for (std::uint64_t i = 0; i < layout.listed_bytes; ++i) {
        const char* c = line.c_str() + 6 * i;
        if (c[0] != '0' || c[1] != 'x' || c[4] != ',' || c[5] != ' ') fail("constant", line);
      }
    } else if (line != "}") {
      fail("closing line", line);
    }
    ++lines;
    start = end + 1;
  }
  if (lines != layout.rows + 2) fail("line count", std::to_string(lines));
}

void check_row_kernels(const std::uint8_t* data, std::size_t size) {
  const std::vector<const norvane::RowKernels*> kernels = norvane::runnable_row_kernels();
  const std::size_t pairs = size / 6;
  std::vector<std::uint8_t> packed(pairs), expected_packed(pairs);
  std::string text(norvane::kConstantChars * size + norvane::kConstantSlack, '\0');
  std::string expected_text(text);
  norvane::pack_colour_pairs_scalar(data, pairs, expected_packed.data());
  norvane::format_constants_scalar(data, size, &expected_text[0]);
  expected_text.resize(norvane::kConstantChars * size);
  for (const norvane::RowKernels* k : kernels) {
    k->pack_colour_pairs(data, pairs, packed.data());
    if (packed != expected_packed) fail("packed bytes differ from the scalar version's", k->name);
    k->format_constants(data, size, &text[0]);
    if (text.compare(0, expected_text.size(), expected_text) != 0) {
      fail("constants differ from the scalar version's", k->name);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check_row_kernels(data, size);
  const std::string& path = scratch_path();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) fail("cannot write the scratch file", path);
  if (size > 0 && std::fwrite(data, 1, size, file) != size) fail("cannot write the scratch file", path);
  std::fclose(file);

  norvane::LoadedBitmap bitmap;
  std::string err;
  if (!norvane::read_bitmap(path, &bitmap, &err)) {
    if (!is_reader_message(err)) fail("unexpected refusal", err);
    return 0;
  }
  std::string text;
  if (!norvane::write_header_text("FUZZ", bitmap, "\n", [&text](const char* piece, std::size_t n) {
        text.append(piece, n);
        return true;
      })) {
    fail("writer refused a memory sink", "");
  }
  check_header(bitmap, text);
  return 0;
}
