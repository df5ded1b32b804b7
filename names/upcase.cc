#include "names/upcase.h"

namespace norvane {

void upcase_ascii_in_place(std::string* text) {
  // Deliberately not toupper(): its result depends on the locale, and the
  // macro name must be the same bytes everywhere.
  for (char& c : *text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

}  // namespace norvane
