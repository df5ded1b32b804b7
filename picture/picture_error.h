#ifndef NORVANE_PICTURE_PICTURE_ERROR_H_
#define NORVANE_PICTURE_PICTURE_ERROR_H_

#include <string>

namespace norvane_picture {

/// Why a picture was refused, for a front end that acts on the kind.
enum class PictureFailure {
  kNotAPicture,        ///< The bytes are no picture format known here.
  kUnsupportedFormat,  ///< A picture format that is recognised but not read.
  kTruncated,          ///< The file ends before the picture does.
  kDamaged,            ///< The decoder refused the content.
  kTooLarge,           ///< Over the size cap.
  kNoMemory,           ///< The memory for the pixels could not be had.
};

/// A refusal: its kind and one line of text that names no file.
struct PictureError {
  PictureFailure kind = PictureFailure::kNotAPicture;
  std::string text;
};

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_PICTURE_ERROR_H_
