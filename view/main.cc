// norvane-view: draws the picture that a header made by norvane lists.
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/frontend_messages.h"
#include "frontend/output_file.h"
#include "messages/failure.h"
#include "platform/console.h"
#include "platform/process_setup.h"
#include "platform/terminal.h"
#include "preview/drawing.h"
#include "preview/drawing_warnings.h"
#include "preview/shown_name.h"
#include "view/input_files.h"
#include "view/png_output.h"
#include "view/terminal_output.h"
#include "view/view_messages.h"
#include "view/view_options.h"

namespace {

// Returns the exit status 1, so that a caller can report and leave main in one statement.
int refuse(const std::string& what) {
  norvane::print_error("norvane-view: " + what + "\n");
  return 1;
}

// After a successful draw only: a refused input gets its one line and no more.
int succeed(const norvane_preview::Drawing& drawing, const std::vector<std::string>& picture_warnings) {
  // These warnings come without a name, so the drawing's is put in front; the texts of
  // drawing_warnings are printed as they are.
  for (const std::string& warning : picture_warnings) {
    norvane::print_error("norvane-view: warning: " + norvane_preview::shown_name(drawing.name) + ": " + warning + "\n");
  }
  for (const std::string& warning : norvane_preview::drawing_warnings(drawing)) {
    norvane::print_error("norvane-view: warning: " + warning + "\n");
  }
  return 0;
}

}  // namespace

// Every step that can fail leaves through refuse() with status 1, and warnings wait until the
// output is written. An empty output name means the terminal; any other means a PNG.
int main(int argc, char** argv) {
  // First, so that a write beyond the file size limit fails instead of
  // ending the run with its temporary file left behind.
  norvane::set_up_process();
  namespace nv = norvane_view;
  namespace nf = norvane_frontend;
  const nv::CommandLine command = nv::parse_command_line(argc, argv);
  if (command.action == nf::CommandAction::kPrint) {
    const bool written = std::fputs(command.text.c_str(), stdout) >= 0;
    // Buffered text may fail only when it is flushed, so both results count towards the status.
    return std::fflush(stdout) == 0 && written ? 0 : refuse(nf::kCannotWriteStdout);
  }
  if (command.action == nf::CommandAction::kFail) return refuse(command.text);
  const nv::ViewOptions& options = command.options;

  norvane_preview::Drawing drawing;
  std::vector<std::string> picture_warnings;
  std::string err;
  // Asked before any drawing, so that an unfit target is refused before the input is read.
  if (!options.output.empty() && !nf::check_output_target(options.output, options.input, nv::kOutputKind, &err)) {
    return refuse(err);
  }
  if (!nv::draw_input(options, &drawing, &picture_warnings, &err)) return refuse(err);
  if (!options.output.empty()) {
    norvane_preview::Image image;
    norvane::Failure failure;
    // The scale enlarges the PNG alone; the terminal branch draws the picture without it.
    if (!norvane_preview::drawing_image(drawing, options.draw.scale, &image, &failure)) return refuse(failure.text);
    if (!nv::write_png(options.output, image, &err)) return refuse(err);
    return succeed(drawing, picture_warnings);
  }
  const norvane::TerminalState terminal = norvane::prepare_terminal();
  bool written = nv::write_terminal_drawing(drawing.picture, [](const char* text, std::size_t size) {
    return std::fwrite(text, 1, size, stdout) == size;
  });
  // The flush stands first in the condition so that it runs even after a failed write, and comes
  // before restore_terminal so that the buffered drawing goes out while the terminal is still
  // prepared for it.
  written = std::fflush(stdout) == 0 && written;
  norvane::restore_terminal(terminal);
  return written ? succeed(drawing, picture_warnings) : refuse(nf::kCannotWriteStdout);
}
