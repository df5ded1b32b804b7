/*
 * Builds the warning line for a picture, its name passed through shown_input first.
 */
#include "prep/prep_messages.h"

#include "frontend/frontend_messages.h"

namespace norvane_prep {

std::string picture_warning_text(const std::string& path, const std::string& what) {
  return "warning: " + norvane_frontend::shown_input(path) + ": " + what;
}

}  // namespace norvane_prep
