#ifndef NORVANE_FRONTEND_PICTURE_OPTIONS_H_
#define NORVANE_FRONTEND_PICTURE_OPTIONS_H_

// The picture settings as both tools' command lines take them: the same
// names, spellings and words, each value checked by the picture library's
// one parser.

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "frontend/cli_arguments.h"
#include "picture/picture_settings.h"

namespace norvane_frontend {

/// Adds --colours (or --colors), --background, --bits, --size, --filter and
/// --keep-orientation to `app`, their values going to `*text`; `prefix`
/// begins each description ("Picture input: "). The options added, so that
/// a tool can tell whether any was given.
std::vector<CLI::Option*> add_picture_options(CLI::App* app, norvane_picture::PictureSettingsText* text,
                                              const std::string& prefix);

/// The picture options that take a value, with what each needs.
std::vector<ValueOption> picture_value_options();

}  // namespace norvane_frontend

#endif  // NORVANE_FRONTEND_PICTURE_OPTIONS_H_
