#include "app/run.h"

#include "app/output_names.h"
#include "bitmap/bitmap_reader.h"
#include "header_out/header_writer.h"

namespace norvane {

RunOutcome run_conversion(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return {"Usage: norvane.exe  [input file name]", 1};
  const std::string& argument = arguments[0];

  RunOutcome outcome;
  LoadedBitmap bitmap;
  if (!read_bitmap(argument, &bitmap, &outcome.message)) return outcome;
  // Named only now: the input is closed before anything is created, so an
  // input that shares the output's name is read whole first.
  const OutputNames names = derive_output_names(argument);
  if (!write_header_file(names.file_name, names.macro_name, bitmap, &outcome.message)) {
    return outcome;
  }
  return {"Done.", 0};
}

}  // namespace norvane
