// The decoder's implementation, compiled once with its warnings off: the
// formats read and nothing else. No file access (the library takes bytes),
// no HDR or linear light, and the plain C paths, which give the same bytes on
// every processor.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
// Zeroed memory: the JPEG decoder reads a Huffman table that no DHT defined
// from its memory as it found it, which then decides the pixels and the
// places read. Zeroed, such a table gives the same pixels everywhere.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_SIMD
// Above the library's own cap, which then decides with its own text.
#define STBI_MAX_DIMENSIONS (1 << 27)
#include <stb_image.h>

#include "picture/inflate.h"
#include "picture/stb_calls.h"

namespace norvane_picture {

const char* stb_failure_reason() { return stbi_failure_reason(); }

bool stb_info(const std::uint8_t* bytes, int size, int* width, int* height, int* channels) {
  return stbi_info_from_memory(bytes, size, width, height, channels) != 0;
}

std::uint8_t* stb_load(const std::uint8_t* bytes, int size, int* width, int* height, int* channels, int wanted) {
  return stbi_load_from_memory(bytes, size, width, height, channels, wanted);
}

void stb_free(void* pixels) { stbi_image_free(pixels); }

InflateOutcome inflate_bounded(const std::uint8_t* in, std::uint64_t size, bool zlib_header, std::uint8_t* out,
                               std::uint64_t out_size) {
  InflateOutcome outcome;
  if (size > (std::uint64_t{1} << 30) || out_size > (std::uint64_t{1} << 30)) {
    outcome.error = "its image data is too large to inflate";
    return outcome;
  }
  // The decoder's own inflater, with a buffer that does not grow: a stream
  // that would write past `out_size` fails, whatever it holds.
  stbi__zbuf z;
  z.zbuffer = const_cast<stbi_uc*>(in);
  z.zbuffer_end = const_cast<stbi_uc*>(in) + size + kInflateSlack;
  if (!stbi__do_zlib(&z, reinterpret_cast<char*>(out), static_cast<int>(out_size), 0, zlib_header ? 1 : 0)) {
    const char* why = stbi_failure_reason();
    outcome.error = why != nullptr && std::strcmp(why, "output buffer limit") == 0 ? kInflatedTooMuch : "zlib corrupt";
    return outcome;
  }
  outcome.produced = static_cast<std::uint64_t>(z.zout - z.zout_start);
  // The stream ends at the byte after its last bit: the bits still held
  // were read ahead, whole bytes of them.
  const std::uint64_t read = static_cast<std::uint64_t>(z.zbuffer - const_cast<stbi_uc*>(in));
  const std::uint64_t ahead = static_cast<std::uint64_t>(z.num_bits < 0 ? 0 : z.num_bits) / 8;
  outcome.end = read - (ahead < read ? ahead : read);
  outcome.ok = outcome.end <= size;
  if (!outcome.ok) outcome.error = "its image data ends inside its compressed stream";
  return outcome;
}

}  // namespace norvane_picture
