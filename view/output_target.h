#ifndef NORVANE_VIEW_OUTPUT_TARGET_H_
#define NORVANE_VIEW_OUTPUT_TARGET_H_

#include <string>

namespace norvane_view {

/// False with a text when the PNG may not go to `output`, before anything is
/// read: "-" while standard output is a terminal or the input `input`'s
/// file, or a name whose replacement would replace that file (the same file,
/// links followed, however it is spelt).
bool check_output_target(const std::string& output, const std::string& input, std::string* err);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_OUTPUT_TARGET_H_
