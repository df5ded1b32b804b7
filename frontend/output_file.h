#ifndef NORVANE_FRONTEND_OUTPUT_FILE_H_
#define NORVANE_FRONTEND_OUTPUT_FILE_H_

#include <cstdint>
#include <string>
#include <vector>

namespace norvane_frontend {

/// True when `output` asks for standard output ("-o -").
bool is_standard_output(const std::string& output);

/// False with a text when the output, a `what` ("bitmap", "PNG"), may not go
/// to `output`, before anything is read: "-" while standard output is a
/// terminal or the input's file, or a name whose replacement would replace
/// the input (the same file, links followed, however it is spelt).
bool check_output_target(const std::string& output, const std::string& input, const std::string& what,
                         std::string* err);

/// Writes `bytes` to `output`, "-" for standard output in binary: a file
/// whole or not at all, through a temporary file moved over the target.
bool write_output(const std::string& output, const std::vector<std::uint8_t>& bytes, std::string* err);

}  // namespace norvane_frontend

#endif  // NORVANE_FRONTEND_OUTPUT_FILE_H_
