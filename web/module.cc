// The functions the WebAssembly module gives to JavaScript. Each wraps the
// converter's own code; module_api.js builds the module's public calls on them.

#include <emscripten/bind.h>

#include <string>

#include "app/output_names.h"
#include "app/run.h"
#include "messages/messages.h"

namespace {

/// Runs the converter on the file `name` in the current folder, as the
/// command line `norvane name` does, with CR LF line ends when `crlf`.
norvane::RunOutcome run_conversion_here(const std::string& name, bool crlf) {
  return norvane::run_conversion({name}, crlf ? "\r\n" : "\n");
}

}  // namespace

EMSCRIPTEN_BINDINGS(norvane) {
  namespace em = emscripten;
  em::value_object<norvane::RunOutcome>("RunOutcome")
      .field("message", &norvane::RunOutcome::message)
      .field("status", &norvane::RunOutcome::status);
  em::value_object<norvane::OutputNames>("OutputNames")
      .field("fileName", &norvane::OutputNames::file_name)
      .field("macroName", &norvane::OutputNames::macro_name);
  em::function("runConversionHere", &run_conversion_here);
  em::function("outputNames", &norvane::derive_output_names);
  // The page tells this refusal apart: the browser's memory is smaller than
  // the machine's.
  em::constant("noMemoryMessage", std::string(norvane::kNoMemoryMessage));
}
