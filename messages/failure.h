#ifndef NORVANE_MESSAGES_FAILURE_H_
#define NORVANE_MESSAGES_FAILURE_H_

#include <string>

namespace norvane {

/// Why an input was refused, so that a front end can act on it without
/// reading the text: a page offers the command-line tools when its memory is
/// too small, a command line only prints. The preview and picture libraries
/// both hand their failures back in these words.
enum class FailureKind {
  kRefused,            ///< The input or the options do not make a drawing.
  kNoMemory,           ///< The memory for the input or its pixels could not be had.
  kCannotRead,         ///< The input could not be opened or read.
  kNotAPicture,        ///< The bytes are no picture format known here.
  kUnsupportedFormat,  ///< A picture format that is recognised but not read.
  kTruncated,          ///< The file ends before the picture does.
  kDamaged,            ///< The decoder refused the content.
  kTooLarge,           ///< Over the size cap.
};

/// A failure's kind and the one line of text that says it.
struct Failure {
  FailureKind kind = FailureKind::kRefused;
  std::string text;
};

}  // namespace norvane

#endif  // NORVANE_MESSAGES_FAILURE_H_
