#include "view/view_messages.h"

namespace norvane_view {

std::string not_decimal_text(const std::string& value) { return "Value " + value + " is not a decimal number"; }

std::string colour_table_unread_text(const std::string& path) { return "cannot read the colour table of " + path; }

std::string cannot_encode_text(const std::string& path) { return "not enough memory to encode " + path; }

std::string cannot_create_text(const std::string& path) { return "cannot create " + path; }

std::string cannot_write_text(const std::string& path) { return "cannot write " + path; }

}  // namespace norvane_view
