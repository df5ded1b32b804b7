#ifndef NORVANE_MESSAGES_MESSAGES_H_
#define NORVANE_MESSAGES_MESSAGES_H_

// Every message the converter prints, byte for byte: callers, scripts and
// build logs rely on them exactly as they are.

#include <string>

namespace norvane {

constexpr char kUsageMessage[] = "Usage: norvane.exe  [input file name]";
constexpr char kDoneMessage[] = "Done.";

constexpr char kNotBmpMessage[] = "Not an BMP file!";
constexpr char kHeaderCorruptedMessage[] = "BMP header corrupted!";
constexpr char kFileSizeMessage[] = "Incorrect BMP file size!";
constexpr char kImageSizeMessage[] = "Incorrect BMP image size!";
constexpr char kBitCountMessage[] = "Only 4bpp bitmaps are supported!";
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
