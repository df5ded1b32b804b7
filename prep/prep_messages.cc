#include "prep/prep_messages.h"

#include "preview/shown_name.h"

namespace norvane_prep {

using norvane_preview::shown_name;

std::string picture_warning_text(const std::string& path, const std::string& what) {
  return "warning: " + shown_name(path) + ": " + what;
}

}  // namespace norvane_prep
