#ifndef NORVANE_TESTS_VIEW_E2E_FIXTURE_H_
#define NORVANE_TESTS_VIEW_E2E_FIXTURE_H_

// norvane-view under test from outside, with the converter's own reader and
// writer to make the headers its pictures are held against.

#include <sstream>
#include <string>
#include <vector>

#include "preview/image.h"
#include "reader/bitmap_reader.h"
#include "writer/header_writer.h"
#include "tests/e2e_fixture.h"
#include "tests/png_decoder.h"

namespace norvane_test {

class ViewEndToEnd : public ProgramTest {
 protected:
  ProcessResult run(const std::vector<std::string>& args, const ChildSetup& setup = ChildSetup()) {
    return run_program(args, setup);
  }
  // The header the converter writes for the bitmap `bmp`, as `header`.
  std::string convert(const std::string& bmp, const std::string& header) {
    norvane::LoadedBitmap bitmap;
    std::string err;
    EXPECT_TRUE(norvane::read_bitmap(dir_.file(bmp), &bitmap, &err)) << err;
    EXPECT_TRUE(norvane::write_header_file(dir_.file(header), "PIC", bitmap, &err)) << err;
    return read_file(dir_.file(header));
  }
  norvane_preview::Image png(const std::string& name) {
    norvane_preview::Image image;
    EXPECT_TRUE(norvane_view::decode_png(dir_.file(name), &image)) << name;
    return image;
  }
  // Drawn, perhaps with warnings, which WarnsAfterASuccessfulDraw holds exactly.
  void expect_drawn(const ProcessResult& result) {
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    for (const std::string& line : program_lines(result.err)) {
      EXPECT_EQ(line.rfind("norvane-view: warning: ", 0), 0u) << line;
    }
  }
  // The lines the program printed on standard error, without CRs or a runner's own lines.
  static std::vector<std::string> program_lines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (runner().empty() || line.rfind("norvane-view: ", 0) == 0) lines.push_back(line);
    }
    return lines;
  }
  void expect_refused(const ProcessResult& result, const std::string& message) {
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    std::string err = result.err;
    for (std::size_t at; (at = err.find('\r')) != std::string::npos;) err.erase(at, 1);
    // A runner may add lines of its own before the program's one.
    if (!runner().empty()) err = err.substr(err.rfind('\n', err.size() - 2) + 1);
    EXPECT_EQ(err, "norvane-view: " + message + "\n");
  }
};
}  // namespace norvane_test

#endif  // NORVANE_TESTS_VIEW_E2E_FIXTURE_H_
