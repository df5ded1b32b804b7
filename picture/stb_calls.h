#ifndef NORVANE_PICTURE_STB_CALLS_H_
#define NORVANE_PICTURE_STB_CALLS_H_

#include <cstdint>

namespace norvane_picture {

// stb_image's calls that the library makes, compiled with its
// implementation, whose own symbols stay inside that one file: a program
// may link another copy of stb_image beside the library.

/// stbi_failure_reason: the last failure's reason on this thread.
const char* stb_failure_reason();

/// stbi_info_from_memory.
bool stb_info(const std::uint8_t* bytes, int size, int* width, int* height, int* channels);

/// stbi_load_from_memory; free the pixels with stb_free.
std::uint8_t* stb_load(const std::uint8_t* bytes, int size, int* width, int* height, int* channels, int wanted);

/// stbi_image_free.
void stb_free(void* pixels);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_STB_CALLS_H_
