// The converter's functions that the WebAssembly module gives to JavaScript;
// module_conversion.js builds the module's conversion calls on them.

#include <emscripten/bind.h>

#include <string>

#include "app/run.h"
#include "header_out/line_end.h"
#include "messages/messages.h"
#include "names/output_names.h"
#include "platform/memory.h"

namespace {

namespace em = emscripten;

/// Runs the converter on the file `name` in the current folder, as the
/// command line `norvane name` does, its lines ended by `line_end`.
norvane::RunOutcome run_conversion_here(const std::string& name, norvane::LineEnd line_end) {
  return norvane::run_conversion({name}, line_end);
}

}  // namespace

EMSCRIPTEN_BINDINGS(norvane_conversion) {
  // The page's line-end setting takes these names as its values.
  em::enum_<norvane::LineEnd>("LineEnd")
      .value("lf", norvane::LineEnd::kLf)
      .value("crlf", norvane::LineEnd::kCrLf);
  em::value_object<norvane::OutputNames>("OutputNames")
      .field("fileName", &norvane::OutputNames::file_name)
      .field("macroName", &norvane::OutputNames::macro_name);
  em::value_object<norvane::RunOutcome>("RunOutcome")
      .field("message", &norvane::RunOutcome::message)
      .field("status", &norvane::RunOutcome::status)
      .field("names", &norvane::RunOutcome::names)
      .field("outOfMemory", &norvane::RunOutcome::out_of_memory);
  em::function("runConversionHere", &run_conversion_here);
  em::function("outputNames", &norvane::derive_output_names);
  // The largest pixel array, or input read whole, this build can hold.
  em::constant("largestBuffer", static_cast<double>(norvane::largest_large_buffer()));
  // The page tells this refusal apart: the browser's memory is smaller than
  // the machine's.
  em::constant("noMemoryMessage", std::string(norvane::kNoMemoryMessage));
}
