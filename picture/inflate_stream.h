#ifndef NORVANE_PICTURE_INFLATE_STREAM_H_
#define NORVANE_PICTURE_INFLATE_STREAM_H_

#include <cstddef>
#include <cstdint>

namespace norvane_picture {

/// Bytes held elsewhere, read in place.
struct ByteSpan {
  const std::uint8_t* data = nullptr;
  std::uint64_t size = 0;
};

/// Takes the next `size` bytes of the inflated output; false stops the inflating.
using InflateSink = bool (*)(void* context, const std::uint8_t* bytes, std::uint64_t size);

/// What inflating a stream gave.
struct StreamOutcome {
  bool ok = false;
  const char* error = nullptr;  ///< Why not, when not ok (null when the sink stopped it).
  std::uint64_t produced = 0;   ///< Bytes handed to the sink.
  bool has_check = false;       ///< A zlib stream: its Adler-32 follows the last block.
  bool check_matches = false;   ///< That Adler-32 is the output's.
};

/// The text of a stream that inflates to more than its bound.
constexpr char kInflatedPastBound[] = "its image data inflates to more than its size needs";

/// Inflates the deflate stream held across `spans` (`count` of them, one
/// stream read in their order), after a zlib header and before its Adler-32
/// where `zlib`, handing the output to `sink` as it comes, never more than
/// `limit` bytes: a stream that would give more fails with
/// kInflatedPastBound. Holds a 32 KiB window and a bounded buffer, whatever
/// the output's size.
StreamOutcome inflate_stream(const ByteSpan* spans, std::size_t count, bool zlib, std::uint64_t limit,
                             InflateSink sink, void* context);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_INFLATE_STREAM_H_
