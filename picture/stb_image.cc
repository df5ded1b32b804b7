// The decoder's implementation, compiled once with its warnings off: the
// formats read and nothing else. No file access (the library takes bytes),
// no HDR or linear light, and the plain C paths, which give the same bytes on
// every processor.
#define STB_IMAGE_IMPLEMENTATION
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
