/*
 * Loads a header file whole and checks it against one strict text format, gathering the listed
 * constants as bytes. read_header opens, measures and reads the file, then hands the text to
 * parse_header, which pulls lines from a LineReader and passes row lines to parse_row. The first
 * line that does not fit ends the parse with a text giving name, line number and expectation.
 */
#include "view/header_parser.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/input_file.h"

namespace norvane_view {

namespace {

// Lower-case digits give -1 on purpose of the format: "0x0a" is refused where "0x0A" is taken.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Walks the text a line at a time, counting lines from 1.
struct LineReader {
  const std::string& text;
  std::size_t next = 0;
  std::uint64_t number = 0;

  /// The next line without its line end; false at the end of the text.
  bool read(std::string* line, bool* ended) {
    if (next >= text.size()) return false;
    ++number;
    const std::size_t lf = text.find('\n', next);
    *ended = lf != std::string::npos;
    std::size_t end = *ended ? lf : text.size();
    // A CR is dropped only before an LF; on a last line without a line end it stays part of the
    // line.
    if (*ended && end > next && text[end - 1] == '\r') --end;
    line->assign(text, next, end - next);
    next = *ended ? lf + 1 : text.size();
    return true;
  }
};

constexpr char kOpening[] = "the opening line \"#define NAME { \\\"";
constexpr char kRowOrClosing[] =
    "a row line of \"0xHH, \" constants ending in a backslash, or the closing line \"}\"";

/// Appends the constants of a row line to `bytes`; false when it is not one.
bool parse_row(const std::string& line, std::vector<std::uint8_t>* bytes, std::uint64_t* count) {
  std::size_t at = 0;
  *count = 0;
  // Seven characters are a six-character constant and at least the backslash, so the indexing
  // stays inside the line and `at` cannot pass its end. "0xAA, 0x0F, \" has 13: `at` goes 0, 6,
  // 12, and the one left must be the backslash.
  while (line.size() - at > 1) {
    if (line.size() - at < 7 || line[at] != '0' || line[at + 1] != 'x' || line[at + 4] != ',' ||
        line[at + 5] != ' ') {
      return false;
    }
    const int high = hex_digit(line[at + 2]);
    const int low = hex_digit(line[at + 3]);
    if (high < 0 || low < 0) return false;
    bytes->push_back(static_cast<std::uint8_t>(high * 16 + low));
    ++*count;
    at += 6;
  }
  return line.size() - at == 1 && line[at] == '\\';
}

}  // namespace

bool parse_header(const std::string& text, const std::string& name, ListedRows* rows, std::string* err) {
  LineReader reader{text};
  auto fail = [&](std::uint64_t line, const std::string& expected) {
    *err = name + ":" + std::to_string(line) + ": expected " + expected;
    return false;
  };
  std::string line;
  bool ended = false;
  const std::string prefix = "#define ";
  const std::string suffix = " { \\";
  // The length check comes first so that the suffix offset cannot wrap below zero and the two
  // parts cannot overlap. What stands between them is not checked.
  if (!reader.read(&line, &ended) || line.size() < prefix.size() + suffix.size() ||
      line.compare(0, prefix.size(), prefix) != 0 ||
      line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return fail(1, kOpening);
  }
  if (!ended) return fail(1, "a line end");
  *rows = ListedRows();
  while (reader.read(&line, &ended)) {
    if (line == "}") {
      if (!ended) return fail(reader.number, "a line end after the closing line");
      if (reader.next != text.size()) return fail(reader.number + 1, "the end of the file after the closing line");
      return true;
    }
    std::uint64_t count = 0;
    std::vector<std::uint8_t> row;
    if (!parse_row(line, &row, &count)) return fail(reader.number, kRowOrClosing);
    // The first row sets the width that later rows must match. On a failure `rows` may keep the
    // rows read so far.
    if (rows->rows > 0 && count != rows->row_bytes) {
      return fail(reader.number, std::to_string(rows->row_bytes) + " constants as on line 2, not " +
                                     std::to_string(count));
    }
    if (!ended) return fail(reader.number, "a line end");
    rows->row_bytes = count;
    ++rows->rows;
    rows->bytes.insert(rows->bytes.end(), row.begin(), row.end());
  }
  // The reader's count stays at the last line read, so the missing line is one further.
  return fail(reader.number + 1, "the closing line \"}\"");
}

bool read_header(const std::string& path, std::uint64_t max_pixels, ListedRows* rows, std::string* err) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    *err = "cannot open " + path;
    return false;
  }
  std::uint64_t length = 0;
  // Measuring may move the file position, so the seek back must follow it.
  if (norvane::is_directory(path) || !norvane::file_length(file.get(), &length) ||
      !norvane::seek_from_start(file.get(), 0)) {
    *err = "cannot read " + path;
    return false;
  }
  // Each constant ("0xHH, ") holds two pixels in six characters, and a row
  // line of two pixels or more adds at most three; the opening line gets room.
  if (length > max_pixels / 2 * 9 + 65536) {
    *err = path + ": too long for a picture of at most 2^28 pixels after scaling";
    return false;
  }
  std::string text;
  try {
    text.resize(static_cast<std::size_t>(length));
  } catch (const std::exception&) {
    *err = "not enough memory to read " + path;
    return false;
  }
  if (length > 0 && std::fread(&text[0], 1, text.size(), file.get()) != text.size()) {
    *err = "cannot read " + path;
    return false;
  }
  return parse_header(text, path, rows, err);
}

}  // namespace norvane_view
