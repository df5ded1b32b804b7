#ifndef NORVANE_NAMES_UPCASE_H_
#define NORVANE_NAMES_UPCASE_H_

#include <string>

namespace norvane {

/// Changes the ASCII letters a to z in `text` to A to Z, in place; every other
/// byte (digits, separators, bytes above 127) stays as it is.
void upcase_ascii_in_place(std::string* text);

}  // namespace norvane

#endif  // NORVANE_NAMES_UPCASE_H_
