#ifndef NORVANE_MESSAGES_MESSAGES_H_
#define NORVANE_MESSAGES_MESSAGES_H_

// Every message the converter prints, byte for byte: callers, scripts and
// build logs rely on them exactly as they are.

#include <string>

namespace norvane {

/// Not exactly one argument.
constexpr char kUsageMessage[] = "Usage: norvane.exe  [input file name]";
/// The header was written.
constexpr char kDoneMessage[] = "Done.";

/// The file does not begin with "BM".
constexpr char kNotBmpMessage[] = "Not an BMP file!";
/// The information header is not 40 bytes, or the file ends inside the headers.
constexpr char kHeaderCorruptedMessage[] = "BMP header corrupted!";
/// The file-size field is not the file's length.
constexpr char kFileSizeMessage[] = "Incorrect BMP file size!";
/// The image-size field, or the row walk, does not fit the pixel array.
constexpr char kImageSizeMessage[] = "Incorrect BMP image size!";
/// The bit count is neither 4 nor 24.
constexpr char kBitCountMessage[] = "Only 4bpp bitmaps are supported!";
/// The pixel array cannot be allocated.
constexpr char kNoMemoryMessage[] = "Not enough memory to read BMP data!";

/// The reader's refusals of a file's content, which name no file.
constexpr const char* kContentRefusals[] = {
    kNotBmpMessage, kHeaderCorruptedMessage, kFileSizeMessage,
    kImageSizeMessage, kBitCountMessage, kNoMemoryMessage,
};

/// "Cannot open <path>!": the input cannot be opened.
std::string cannot_open(const std::string& path);

/// "Cannot read <path>!": reading or measuring the input failed.
std::string cannot_read(const std::string& path);

/// "Cannot create <path>!": the header cannot be created.
std::string cannot_create(const std::string& path);

/// "Cannot write <path>!": writing the header failed.
std::string cannot_write(const std::string& path);

}  // namespace norvane

#endif  // NORVANE_MESSAGES_MESSAGES_H_
