#ifndef NORVANE_HEADER_OUT_TEXT_SINK_H_
#define NORVANE_HEADER_OUT_TEXT_SINK_H_

#include <cstddef>
#include <functional>

namespace norvane {

/// Takes the next piece of a text being written (a header, a terminal
/// drawing); false when it could not be written, to stop.
using TextSink = std::function<bool(const char* data, std::size_t size)>;

}  // namespace norvane

#endif  // NORVANE_HEADER_OUT_TEXT_SINK_H_
