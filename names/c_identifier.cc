/*
 * Tests a name byte by byte against fixed ASCII ranges, so the locale plays no part.
 */
#include "names/c_identifier.h"

namespace norvane {

namespace {

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool is_c_identifier(const std::string& name) {
  // Without the test for empty, the loop below would let an empty name pass.
  if (name.empty() || is_ascii_digit(name[0])) return false;
  for (char c : name) {
    if (!is_ascii_letter(c) && !is_ascii_digit(c) && c != '_') return false;
  }
  return true;
}

}  // namespace norvane
