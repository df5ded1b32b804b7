#include "bitmap/row_layout.h"

namespace norvane {

RowLayout row_layout(const BitmapHeader& header) {
  RowLayout layout;
  const std::int64_t height = header.biHeight;
  layout.top_down = height < 0;
  layout.rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
  layout.width = header.biWidth < 0 ? 0 : static_cast<std::uint64_t>(header.biWidth);
  layout.colour = header.biBitCount == 24;
  layout.stride = (layout.width * header.biBitCount + 31) / 32 * 4;
  layout.stored_row_bytes = layout.colour ? 3 * layout.width : (layout.width + 1) / 2;
  layout.listed_bytes = layout.width / 2;
  // A 24-bit row line packs two pixels of three bytes into each constant.
  layout.listed_from_bytes = layout.colour ? 6 * layout.listed_bytes : layout.listed_bytes;
  return layout;
}

}  // namespace norvane
