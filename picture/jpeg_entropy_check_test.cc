#include "picture/jpeg_entropy_check.h"

#include <gtest/gtest.h>

#include "picture/decode.h"
#include "picture/picture_makers.h"
#include "picture/picture_test_files.h"

namespace norvane_picture {
namespace {

using norvane_picture_test::Bytes;
using norvane_picture_test::find_marker;
using norvane_picture_test::picture_bytes;

Bytes with_eoi_at(const Bytes& jpeg, std::size_t at) {
  Bytes cut(jpeg.begin(), jpeg.begin() + at);
  cut.insert(cut.end(), {0xFF, 0xD9});
  return cut;
}

Bytes with_frame_size(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
  std::size_t frame = find_marker(jpeg, 0xC0);
  if (frame == jpeg.size()) frame = find_marker(jpeg, 0xC2);
  jpeg[frame + 5] = static_cast<std::uint8_t>(height >> 8);
  jpeg[frame + 6] = static_cast<std::uint8_t>(height);
  jpeg[frame + 7] = static_cast<std::uint8_t>(width >> 8);
  jpeg[frame + 8] = static_cast<std::uint8_t>(width);
  return jpeg;
}

// The decoder fills in what a scan lacks: each of these would come out
// with a made-up part, and is refused. The whole files pass.
TEST(JpegEntropyCheck, RefusesScansThatEndBeforeTheirLastBlock) {
  const Bytes baseline = picture_bytes("photo.jpg");
  const Bytes progressive = picture_bytes("photo_progressive.jpg");
  EXPECT_EQ(jpeg_entropy_damage(baseline.data(), baseline.size()), nullptr);
  EXPECT_EQ(jpeg_entropy_damage(progressive.data(), progressive.size()), nullptr);
  const std::size_t scan = find_marker(baseline, 0xDA);
  const std::size_t first_scan = find_marker(progressive, 0xDA);
  std::size_t last_scan = first_scan;
  for (std::size_t at = first_scan; at < progressive.size(); at = find_marker(progressive, 0xDA, at + 2)) last_scan = at;
  const std::size_t last_data = last_scan + 2 + (progressive[last_scan + 2] << 8 | progressive[last_scan + 3]);
  // One byte of the first scan's data, after its header.
  const std::size_t first_data = first_scan + 2 + (progressive[first_scan + 2] << 8 | progressive[first_scan + 3]);
  const std::pair<const char*, Bytes> cases[] = {
      {"baseline, cut in its scan", with_eoi_at(baseline, scan + (baseline.size() - scan) / 2)},
      {"baseline, its frame enlarged", with_frame_size(baseline, 8000, 8000)},
      {"progressive, its first scan cut", with_eoi_at(progressive, first_data + 1)},
      {"progressive, its frame enlarged", with_frame_size(progressive, 4000, 4000)},
      {"progressive, its last scan (an AC refinement) cut", with_eoi_at(progressive, last_data + 1)},
  };
  for (const auto& c : cases) {
    DecodedPicture picture;
    norvane::Failure err;
    EXPECT_FALSE(decode_picture(c.second.data(), c.second.size(), &picture, &err)) << c.first;
    EXPECT_EQ(err.kind, norvane::FailureKind::kDamaged) << c.first;
    EXPECT_EQ(err.text,
              "a damaged JPEG picture that cannot be decoded (a scan whose data ends before the last of its blocks)")
        << c.first;
  }
  // Cut before its first scan, where the end marker then follows a fill byte.
  const Bytes no_scan = with_eoi_at(baseline, scan + 1);
  EXPECT_STREQ(jpeg_entropy_damage(no_scan.data(), no_scan.size()), "its end marker comes before any scan");
}

// Counts that overfill a code length (three 1-bit codes) make codes of no
// such length: the walk must not index past its table (the sanitizers
// tell), and what it cannot follow it leaves to the decoder.
TEST(JpegEntropyCheck, OverfullTableIsNoCodeOfItsLength) {
  const Bytes jpeg = picture_bytes("photo.jpg");
  Bytes table = {0xFF, 0xC4, 0, 22, 0x00, 3};
  table.insert(table.end(), 15, 0);
  table.insert(table.end(), {0, 1, 2});
  const Bytes hostile = norvane_picture_test::after_soi(jpeg, table);
  EXPECT_EQ(jpeg_entropy_damage(hostile.data(), hostile.size()), nullptr);
}

// Every scan is a pass over every coefficient: past the bound, a file is
// refused before any is decoded, naming the bound.
TEST(JpegEntropyCheck, ScansAreBounded) {
  const Bytes progressive = picture_bytes("photo_progressive.jpg");
  const std::size_t eoi = progressive.size() - 2;
  std::size_t last = 2;
  for (std::size_t at = find_marker(progressive, 0xDA); at < eoi; at = find_marker(progressive, 0xDA, at + 2)) {
    last = at;
  }
  std::size_t table = 2;
  for (std::size_t at = find_marker(progressive, 0xC4); at < last; at = find_marker(progressive, 0xC4, at + 2)) {
    table = at;
  }
  const Bytes pair(progressive.begin() + table, progressive.begin() + eoi);
  Bytes many(progressive.begin(), progressive.begin() + eoi);
  for (int i = 0; i < 100; ++i) many.insert(many.end(), pair.begin(), pair.end());
  many.insert(many.end(), {0xFF, 0xD9});
  DecodedPicture picture;
  norvane::Failure err;
  EXPECT_FALSE(decode_picture(many.data(), many.size(), &picture, &err));
  EXPECT_EQ(err.kind, norvane::FailureKind::kTooLarge);
  EXPECT_EQ(err.text.substr(0, 15), "a JPEG picture ");
  EXPECT_NE(err.text.find(" scans, over the bound of 100 scans"), std::string::npos) << err.text;
}

}  // namespace
}  // namespace norvane_picture
