#ifndef NORVANE_PICTURE_INFLATE_H_
#define NORVANE_PICTURE_INFLATE_H_

#include <cstdint>

namespace norvane_picture {

/// The bytes past the input that inflate_bounded may read ahead: they must
/// be there (zero), and are never taken as the stream's.
constexpr std::uint64_t kInflateSlack = 8;

/// The text of a stream that inflates to more than its buffer.
constexpr char kInflatedTooMuch[] = "its image data inflates to more than its size needs";

/// What inflating a stream gave.
struct InflateOutcome {
  bool ok = false;
  const char* error = nullptr;  ///< Why not, when not ok.
  std::uint64_t produced = 0;   ///< Bytes written.
  std::uint64_t end = 0;        ///< Input bytes the stream took (header included).
};

/// Inflates the deflate stream in `in` (`size` bytes, then kInflateSlack
/// more readable), after a zlib header where `zlib_header`, into `out`,
/// never more than `out_size` bytes: a stream that would write more fails
/// with kInflatedTooMuch. No check value is read.
InflateOutcome inflate_bounded(const std::uint8_t* in, std::uint64_t size, bool zlib_header, std::uint8_t* out,
                               std::uint64_t out_size);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_INFLATE_H_
