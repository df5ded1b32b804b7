#include "app/run.h"

#include "names/output_names.h"
#include "reader/bitmap_reader.h"
#include "writer/header_writer.h"
#include "messages/messages.h"

namespace norvane {

RunOutcome run_conversion(const std::vector<std::string>& arguments) {
  return run_conversion(arguments, native_line_end());
}

RunOutcome run_conversion(const std::vector<std::string>& arguments, LineEnd line_end) {
  if (arguments.size() != 1) return {kUsageMessage, kFailureStatus, {}, false};
  const std::string& argument = arguments[0];
  const OutputNames names = derive_output_names(argument);

  std::string err;
  LoadedBitmap bitmap;
  bool out_of_memory = false;
  if (!read_bitmap(argument, &bitmap, &err, &out_of_memory)) return {err, kFailureStatus, names, out_of_memory};
  // The input is closed before anything is created, so an input that shares
  // the output's name is read whole first.
  if (!write_header_file(names.file_name, names.macro_name, bitmap, line_end, &err)) {
    return {err, kFailureStatus, names, false};
  }
  return {kDoneMessage, kSuccessStatus, names, false};
}

}  // namespace norvane
