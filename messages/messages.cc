/*
 * Builds the four messages that name a file; they differ only in the words before the path, so
 * "a.bmp" gives "Cannot open a.bmp!" or "Cannot read a.bmp!".
 */
#include "messages/messages.h"

namespace norvane {

namespace {

std::string naming(const char* before, const std::string& path) {
  std::string message = before;
  message += path;
  message += '!';
  return message;
}

}  // namespace

std::string cannot_open(const std::string& path) { return naming("Cannot open ", path); }
std::string cannot_read(const std::string& path) { return naming("Cannot read ", path); }
std::string cannot_create(const std::string& path) { return naming("Cannot create ", path); }
std::string cannot_write(const std::string& path) { return naming("Cannot write ", path); }

}  // namespace norvane
