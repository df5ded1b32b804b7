// norvane-prep: makes the bitmap that norvane converts from a picture.
#include <cstdio>
#include <string>
#include <vector>

#include "bitmap/bitmap_header.h"
#include "frontend/frontend_messages.h"
#include "frontend/output_file.h"
#include "frontend/picture_file.h"
#include "picture/prepare.h"
#include "platform/process_setup.h"
#include "preview/preview_messages.h"
#include "prep/prep_messages.h"
#include "prep/prep_options.h"

namespace {

int refuse(const std::string& what) {
  std::fprintf(stderr, "norvane-prep: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // First, so that a write beyond the file size limit fails instead of
  // ending the run with its temporary file left behind.
  norvane::set_up_process();
  namespace np = norvane_prep;
  namespace nf = norvane_frontend;
  const np::CommandLine command = np::parse_command_line(argc, argv);
  if (command.action == nf::CommandAction::kPrint) {
    const bool written = std::fputs(command.text.c_str(), stdout) >= 0;
    return std::fflush(stdout) == 0 && written ? 0 : refuse(nf::kCannotWriteStdout);
  }
  if (command.action == nf::CommandAction::kFail) return refuse(command.text);
  const np::PrepOptions& options = command.options;

  std::string err;
  std::vector<std::uint8_t> bytes;
  if (!nf::check_output_target(options.output, options.input, np::kOutputKind, &err) ||
      !nf::read_picture_file(options.input, &bytes, &err)) {
    return refuse(err);
  }
  norvane_picture::PreparedBitmap prepared;
  norvane::Failure refusal;
  if (!norvane_picture::prepare_bitmap_of_file(&bytes, options.prepare, &prepared, &refusal)) {
    return refuse(nf::picture_refused_text(options.input, refusal.text));
  }
  if (!nf::write_output(options.output, prepared.bmp, &err)) return refuse(err);
  for (const std::string& warning : prepared.warnings) {
    std::fprintf(stderr, "norvane-prep: %s\n", np::picture_warning_text(options.input, warning).c_str());
  }
  // The converter lists two pixels a byte pair, and drops an odd last column.
  const auto width = static_cast<std::uint64_t>(norvane::parse_bitmap_header(prepared.bmp.data()).biWidth);
  if (width % 2 != 0) {
    const std::string name = nf::is_standard_input(options.input) ? "standard input" : options.input;
    const std::string warning = norvane_preview::odd_width_warning(name, width);
    std::fprintf(stderr, "norvane-prep: warning: %s\n", warning.c_str());
  }
  return 0;
}
