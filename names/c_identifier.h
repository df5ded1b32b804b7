#ifndef NORVANE_NAMES_C_IDENTIFIER_H_
#define NORVANE_NAMES_C_IDENTIFIER_H_

#include <string>

namespace norvane {

/// Whether `name` is a C identifier in ASCII: a letter or "_" first, then
/// letters, digits and "_". Letters outside ASCII count as not: many
/// compilers refuse them.
bool is_c_identifier(const std::string& name);

}  // namespace norvane

#endif  // NORVANE_NAMES_C_IDENTIFIER_H_
