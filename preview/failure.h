#ifndef NORVANE_PREVIEW_FAILURE_H_
#define NORVANE_PREVIEW_FAILURE_H_

#include <string>

namespace norvane_preview {

/// Why an input was not drawn, so that a front end can act on it without
/// reading the text: a page offers the command-line tools when its memory
/// is too small, a command line only prints.
enum class FailureKind {
  kRefused,     ///< The input or the options do not make a drawing.
  kNoMemory,    ///< The memory to hold the input could not be had.
  kCannotRead,  ///< The input could not be opened or read.
};

/// A failure's kind and the text that says it.
struct Failure {
  FailureKind kind = FailureKind::kRefused;
  std::string text;
};

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_FAILURE_H_
