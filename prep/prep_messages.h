#ifndef NORVANE_PREP_PREP_MESSAGES_H_
#define NORVANE_PREP_PREP_MESSAGES_H_

// norvane-prep's own failure texts, each one line, with names as shown_name
// shows them; main prefixes "norvane-prep: ". Those it shares with
// norvane-view are the kit's (frontend_messages.h). What a picture is refused
// for comes from the picture library, after the picture's name.

#include <string>

namespace norvane_prep {

/// What norvane-prep writes, in the kit's texts: "give the bitmap another name".
constexpr char kOutputKind[] = "bitmap";
/// No input was named.
constexpr char kNoInput[] = "no input: name a picture in PNG, JPEG, GIF or BMP (see --help)";
/// No -o was given.
constexpr char kNoOutput[] = "no output: give -o BITMAP, or -o - for standard output";

/// The picture library's warning `what` about the picture `path`.
std::string picture_warning_text(const std::string& path, const std::string& what);

}  // namespace norvane_prep

#endif  // NORVANE_PREP_PREP_MESSAGES_H_
