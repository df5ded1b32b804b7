#include "preview/header_parser.h"

#include <cstring>
#include <exception>
#include <sstream>
#include <vector>

#include "preview/preview_messages.h"
#include "preview/size_cap.h"

namespace norvane_preview {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class LineResult { kLine, kEnd, kTooLong, kFailed };

// Reads a stream a line at a time through a buffer of its own, counting lines from 1.
struct LineReader {
  std::istream& in;
  std::vector<char> buffer = std::vector<char>(std::size_t{1} << 16);
  std::size_t at = 0;
  std::size_t end = 0;
  std::uint64_t number = 0;

  /// True while unread bytes remain.
  bool more() {
    if (at < end) return true;
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    at = 0;
    end = static_cast<std::size_t>(in.gcount());
    return end > 0;
  }

  /// The next line without its line end, `*ended` when it had one; kTooLong
  /// once it runs past `limit` characters (a CR before the LF counted).
  LineResult read(std::string* line, bool* ended, std::uint64_t limit) {
    line->clear();
    *ended = false;
    if (!more()) return in.bad() ? LineResult::kFailed : LineResult::kEnd;
    ++number;
    while (more()) {
      const char* first = buffer.data() + at;
      const void* lf = std::memchr(first, '\n', end - at);
      const std::size_t take = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - first) : end - at;
      if (line->size() + take > limit) return LineResult::kTooLong;
      line->append(first, take);
      at += take;
      if (lf != nullptr) {
        ++at;
        *ended = true;
        break;
      }
    }
    if (in.bad()) return LineResult::kFailed;
    if (*ended && !line->empty() && line->back() == '\r') line->pop_back();
    return LineResult::kLine;
  }
};

// Room for a macro named after any path a system takes.
constexpr std::uint64_t kOpeningLimit = std::uint64_t{1} << 20;

/// Appends the constants of a row line to `bytes`; false when it is not one.
bool parse_row(const std::string& line, std::vector<std::uint8_t>* bytes, std::uint64_t* count) {
  std::size_t at = 0;
  *count = 0;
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

// The header's own text and where it failed, as `*failure`; false.
bool expected_at(const std::string& name, std::uint64_t line, const std::string& expected,
                 norvane::Failure* failure) {
  *failure = norvane::Failure{norvane::FailureKind::kRefused, expected_text(name, line, expected)};
  return false;
}

bool failed_read(const std::string& name, norvane::Failure* failure) {
  *failure = norvane::Failure{norvane::FailureKind::kCannotRead, cannot_read_text(name)};
  return false;
}

// The opening line, "#define NAME { \", its macro name into `rows`.
bool read_opening(LineReader* reader, const std::string& name, HeaderRows* rows, norvane::Failure* failure) {
  const std::string prefix = "#define ";
  const std::string suffix = " { \\";
  std::string line;
  bool ended = false;
  const LineResult opening = reader->read(&line, &ended, kOpeningLimit);
  if (opening == LineResult::kFailed) return failed_read(name, failure);
  if (opening != LineResult::kLine || line.size() < prefix.size() + suffix.size() ||
      line.compare(0, prefix.size(), prefix) != 0 ||
      line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return expected_at(name, 1, kExpectedOpening, failure);
  }
  if (!ended) return expected_at(name, 1, kExpectedLineEnd, failure);
  *rows = HeaderRows();
  rows->macro_name = line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
  return true;
}

// A row line, `line` (`ended` when a line end followed it), added to `rows`:
// as many constants as the first row, and the picture still under the cap.
bool add_row(const LineReader& reader, const std::string& name, std::uint64_t scale, const std::string& line,
             bool ended, std::vector<std::uint8_t>* row, HeaderRows* rows, norvane::Failure* failure) {
  std::uint64_t count = 0;
  row->clear();
  if (!parse_row(line, row, &count)) return expected_at(name, reader.number, kExpectedRowOrClosing, failure);
  // Every row lists as many as the first: none there is an empty picture,
  // however many rows follow.
  if (rows->rows == 0 && count == 0) {
    *failure = norvane::Failure{norvane::FailureKind::kRefused, empty_first_row_text(name, reader.number)};
    return false;
  }
  if (rows->rows > 0 && count != rows->row_bytes) {
    return expected_at(name, reader.number, constants_as_line_two(rows->row_bytes, count), failure);
  }
  if (!ended) return expected_at(name, reader.number, kExpectedLineEnd, failure);
  rows->row_bytes = count;
  ++rows->rows;
  // Refused on the row that goes over, not after reading the rest.
  if (!check_not_too_large(name + ":" + std::to_string(reader.number), 2 * count, rows->rows, scale, failure)) {
    return false;
  }
  rows->bytes.insert(rows->bytes.end(), row->begin(), row->end());
  return true;
}

bool parse_lines(LineReader* reader, const std::string& name, std::uint64_t scale, HeaderRows* rows,
                 norvane::Failure* failure) {
  if (!read_opening(reader, name, rows, failure)) return false;
  // A row of n constants is 6n + 1 characters and a CR; its 2n pixels must fit.
  const std::uint64_t max_constants = kMaxPixels / (scale * scale) / 2;
  const std::uint64_t row_limit = 6 * max_constants + 2;
  std::string line;
  bool ended = false;
  std::vector<std::uint8_t> row;
  for (;;) {
    const LineResult got = reader->read(&line, &ended, row_limit);
    if (got == LineResult::kFailed) return failed_read(name, failure);
    if (got == LineResult::kEnd) return expected_at(name, reader->number + 1, kExpectedClosing, failure);
    if (got == LineResult::kTooLong) {
      return expected_at(name, reader->number, row_line_limit(row_limit, scale), failure);
    }
    if (line == "}") {
      if (!ended) return expected_at(name, reader->number, kExpectedEndAfterClosing, failure);
      if (reader->more()) return expected_at(name, reader->number + 1, kExpectedFileEnd, failure);
      return !reader->in.bad() || failed_read(name, failure);
    }
    if (!add_row(*reader, name, scale, line, ended, &row, rows, failure)) return false;
  }
}

}  // namespace

bool parse_header(std::istream& in, const std::string& name, std::uint64_t scale, HeaderRows* rows,
                  norvane::Failure* failure) {
  try {
    LineReader reader{in};
    return parse_lines(&reader, name, scale, rows, failure);
  } catch (const std::exception&) {
    *failure = norvane::Failure{norvane::FailureKind::kNoMemory, no_memory_to_read_text(name)};
    return false;
  }
}

bool parse_header_text(const std::string& text, const std::string& name, std::uint64_t scale, HeaderRows* rows,
                       norvane::Failure* failure) {
  try {
    std::istringstream in(text);
    return parse_header(in, name, scale, rows, failure);
  } catch (const std::exception&) {
    *failure = norvane::Failure{norvane::FailureKind::kNoMemory, no_memory_to_read_text(name)};
    return false;
  }
}

}  // namespace norvane_preview
