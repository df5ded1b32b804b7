#include "names/output_names.h"

#include "names/upcase.h"

namespace norvane {

OutputNames derive_output_names(const std::string& argument) {
  // The first "." of the whole argument counts, even one in a directory part.
  const std::string cut = argument.substr(0, argument.find('.'));
  OutputNames names;
  names.file_name = cut + ".h";
  names.macro_name = cut;
  upcase_ascii_in_place(&names.macro_name);
  return names;
}

std::string picture_bitmap_name(const std::string& picture_name) {
  return picture_name.substr(0, picture_name.rfind('.')) + ".bmp";
}

}  // namespace norvane
