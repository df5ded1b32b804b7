#ifndef NORVANE_PREVIEW_COLOUR_TABLE_H_
#define NORVANE_PREVIEW_COLOUR_TABLE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "bitmap/bitmap_header.h"
#include "messages/failure.h"
#include "preview/image.h"

namespace norvane_preview {

/// The entries of the colour table of a 4-bit bitmap with `header`:
/// biClrUsed (16 when 0), at most 16, and only those that lie before the
/// pixel array.
std::uint64_t colour_table_entries(const norvane::BitmapHeader& header);

/// The `entries` colours of a colour table stored at `bytes`, four bytes an
/// entry: blue, green, red, reserved.
std::vector<Rgb> colour_table(const std::uint8_t* bytes, std::uint64_t entries);

/// The failure text for a pixel of the bitmap `name`, with `header`, that
/// uses colour `index`, which its colour table lacks: where the table
/// starts, how many entries it has and why.
std::string outside_table_refusal(const norvane::BitmapHeader& header, const std::string& name, std::uint8_t index);

/// Draws `picture`, whose values are the 4-bit indices of the bitmap `name`
/// with `header`, in `table`; fails when a pixel uses an index the table lacks.
bool use_colour_table(const std::vector<Rgb>& table, const norvane::BitmapHeader& header, const std::string& name,
                      Picture* picture, norvane::Failure* failure);

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_COLOUR_TABLE_H_
