/*
 * Builds the failure text that carries a file name, which goes through shown_name first.
 */
#include "view/view_messages.h"

#include "preview/shown_name.h"

namespace norvane_view {

std::string cannot_encode_text(const std::string& path) {
  return "not enough memory to encode " + norvane_preview::shown_name(path);
}

}  // namespace norvane_view
