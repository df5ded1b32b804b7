#ifndef NORVANE_VIEW_DRAWING_H_
#define NORVANE_VIEW_DRAWING_H_

#include <string>

#include "view/options.h"
#include "view/picture.h"

namespace norvane_view {

/// What to draw: the picture the header lists and, for --compare, the source.
struct Drawing {
  Picture picture;
  bool has_source = false;
  Image source;
};

/// Loads the input the options name (a header or a bitmap) and makes the
/// drawing, refusing option mixes that do not fit the input and pictures
/// over the size limit before they are allocated.
bool make_drawing(const ViewOptions& options, Drawing* drawing, std::string* err);

/// The drawing as one image for a PNG: the source left of the picture when
/// there is one, every pixel a `scale`-by-`scale` block.
bool drawing_image(const Drawing& drawing, std::uint64_t scale, Image* image, std::string* err);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_DRAWING_H_
