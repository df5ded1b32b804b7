#ifndef NORVANE_PICTURE_FILE_WALK_H_
#define NORVANE_PICTURE_FILE_WALK_H_

#include <cstdint>

#include "picture/picture_format.h"

namespace norvane_picture {

/// What a walk over a file's blocks, without decoding them, finds.
struct FileWalk {
  bool truncated = false;  ///< It ends inside a block, or before its last block.
  std::uint64_t frames = 1;  ///< GIF: the images it holds; PNG: 2 or more for an animated one.
  const char* damage = nullptr;  ///< What is wrong with a block the decoder must not be handed.
  /// What is wrong with pixels that the decoder would colour from memory
  /// that is not the file's; told after the size cap and the length.
  const char* pixel_damage = nullptr;
  /// The picture's size as its header gives it (PNG's IHDR, a JPEG's first
  /// frame header, a GIF's logical screen, a BMP's information header),
  /// read before the decoder sees the file; sized is false where the walk
  /// found no such header.
  bool sized = false;
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::uint64_t scans = 0;  ///< JPEG: the scans it holds (SOS segments).
  /// JPEG: the kind of JPEG not read here, as a text names it ("an
  /// arithmetic-coded JPEG"); null for one that is read.
  const char* unread = nullptr;
  unsigned orientation = 1;  ///< JPEG: the orientation its Exif data gives, 1 where none.
};

/// Walks the blocks of `bytes` (`size` of them) as `format` lays them out:
/// PNG chunks to IEND, JPEG segments and entropy-coded data to EOI, GIF
/// blocks to the trailer (the first image's LZW codes counted against its
/// pixels), a BMP's rows as its header sizes them. The decoder
/// makes up the pixels of a file that ends early; this says that it does.
/// Blocks the walk cannot make sense of are left to the decoder to judge,
/// but for those that stb_image 2.27 would read beyond its tables.
FileWalk walk_file(PictureFormat format, const std::uint8_t* bytes, std::uint64_t size);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_FILE_WALK_H_
