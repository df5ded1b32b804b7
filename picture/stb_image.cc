// The decoder's implementation, compiled once with its warnings off: the
// formats read and nothing else. No file access (the library takes bytes),
// no HDR or linear light, and the plain C paths, which give the same bytes on
// every processor.
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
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
