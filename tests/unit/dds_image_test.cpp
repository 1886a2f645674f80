// DDS header validation and the row copy into a locked, padded surface.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/DdsImage.h"
#include "tests/unit/dds_test_images.h"

namespace {

using ddstest::Put;

// A test file whose pixel bytes step by 7 along the file.
std::vector<std::uint8_t> MakeDds(std::uint32_t w, std::uint32_t h) {
  // The values are cut to bytes, and as 7 is odd they repeat only every 256 bytes. Neighbouring
  // bytes and nearby rows therefore differ, and a row copied from a slightly wrong offset shows
  // up.
  return ddstest::MakeDds(w, h, [](std::size_t i) { return i * 7; });
}

TEST(Dds, GoodFilesGiveTheirSidesFormatAndRows) {
  struct Case { std::uint32_t w, h; bool alpha; std::uint32_t format; };
  for (const Case& c : {Case{64, 64, true, DdsFormatA8R8G8B8}, Case{1024, 512, true, DdsFormatA8R8G8B8},
                        Case{3, 5, true, DdsFormatA8R8G8B8}, Case{8, 2, false, DdsFormatX8R8G8B8}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    std::vector<std::uint8_t> file = MakeDds(c.w, c.h);
    if (!c.alpha) {
      // Turns the file into one without alpha: the flags at byte 80 keep only the RGB bit and the
      // alpha mask at byte 104 becomes 0. Both must change, since an alpha flag with an empty mask
      // is rejected.
      Put(file, 80, 0x40);
      Put(file, 104, 0);
    }
    DdsImage img;
    ASSERT_EQ(ParseDds(file.data(), file.size(), 4096, 4096, &img), DdsOk);
    EXPECT_EQ(img.Width, c.w);
    EXPECT_EQ(img.Height, c.h);
    EXPECT_EQ(img.Format, c.format);
    EXPECT_EQ(img.RowBytes, c.w * 4u);
    // Rows points into the file's own buffer, not at a copy, so the buffer has to outlive the
    // image.
    EXPECT_EQ(img.Rows, file.data() + DdsHeaderBytes);
  }
}

TEST(Dds, BadHeadersAndShortDataFail) {
  using Edit = std::function<void(std::vector<std::uint8_t>&)>;
  // Each edit spoils a 16 x 16 file that would otherwise parse: a header followed by 16 * 16 * 4 =
  // 1024 pixel bytes.
  struct Case { const char* name; Edit edit; };
  const Case cases[] = {
      {"empty", [](auto& b) { b.clear(); }},
      {"shorter_than_header", [](auto& b) { b.resize(127); }},
      {"wrong_magic", [](auto& b) { b[3] = 'X'; }},
      {"header_size", [](auto& b) { Put(b, 4, 123); }},
      {"pixel_format_size", [](auto& b) { Put(b, 76, 0); }},
      {"no_pixel_format_flag", [](auto& b) { Put(b, 8, 0x7); }},
      {"volume_depth_flag", [](auto& b) { Put(b, 8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x800000); }},
      {"cube_map", [](auto& b) { Put(b, 112, 0x200 | 0xFC00); }},
      {"compressed", [](auto& b) { Put(b, 80, 0x4); Put(b, 84, 0x31545844); }},  // DXT1
      {"24_bits", [](auto& b) { Put(b, 88, 24); }},
      {"swapped_masks", [](auto& b) { Put(b, 92, 0x000000FF); Put(b, 100, 0x00FF0000); }},
      {"alpha_without_mask", [](auto& b) { Put(b, 104, 0); }},
      {"not_rgb", [](auto& b) { Put(b, 80, 0x2); }},
      {"zero_width", [](auto& b) { Put(b, 16, 0); }},
      {"zero_height", [](auto& b) { Put(b, 12, 0); }},
      {"wider_than_device", [](auto& b) { Put(b, 16, 4097); }},
      {"taller_than_device", [](auto& b) { Put(b, 12, 4097); }},
      {"one_byte_short", [](auto& b) { b.pop_back(); }},
      {"one_row_short", [](auto& b) { b.resize(b.size() - 16 * 4); }},
      {"absurd_sides", [](auto& b) { Put(b, 12, 0xFFFFFFFF); Put(b, 16, 0xFFFFFFFF); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that the edits do not add up and the named fault is the one
    // that causes the rejection.
    std::vector<std::uint8_t> file = MakeDds(16, 16);
    c.edit(file);
    DdsImage img;
    EXPECT_EQ(ParseDds(file.data(), file.size(), 4096, 4096, &img), DdsErrInvalid);
    // A rejected file must leave no row pointer or width behind that a caller could go on to use.
    EXPECT_EQ(img.Rows, nullptr);
    EXPECT_EQ(img.Width, 0u);
  }
  // Absurd sides within absurd limits still need their bytes.
  std::vector<std::uint8_t> file = MakeDds(16, 16);
  // With the limits raised as well, only the check against the file size can reject these sides.
  // In 32-bit arithmetic 0xFFFFFFFF squared wraps to 1, and times 4 gives 4 bytes, which the file
  // does have, so the size must not be computed that way.
  Put(file, 12, 0xFFFFFFFF);
  Put(file, 16, 0xFFFFFFFF);
  DdsImage img;
  EXPECT_EQ(ParseDds(file.data(), file.size(), 0xFFFFFFFF, 0xFFFFFFFF, &img), DdsErrInvalid);
  // A null pointer fails whatever size comes with it.
  EXPECT_EQ(ParseDds(nullptr, 1000, 4096, 4096, &img), DdsErrInvalid);
}

TEST(Dds, RowsLandAtThePitchAndPaddingIsUntouched) {
  const std::vector<std::uint8_t> file = MakeDds(3, 4);
  DdsImage img;
  ASSERT_EQ(ParseDds(file.data(), file.size(), 16, 16, &img), DdsOk);
  const std::size_t pitch = 16;  // 12 bytes of pixels, 4 of padding per row
  // The 0xEE filling marks bytes that were never written; a copy of whole 16-byte pitches would
  // overwrite the marks in the padding.
  std::vector<std::uint8_t> surface(pitch * 4, 0xEE);
  CopyDdsRows(img, surface.data(), pitch);
  for (std::uint32_t y = 0; y < 4; ++y) {
    // Rows are packed in the file but spaced by the pitch in the surface: row 1 comes from 12
    // bytes past the header and lands at byte 16.
    EXPECT_EQ(std::memcmp(&surface[y * pitch], &file[DdsHeaderBytes + y * 12], 12), 0) << "row " << y;
    for (std::size_t x = 12; x < pitch; ++x) EXPECT_EQ(surface[y * pitch + x], 0xEE) << "row " << y;
  }
}

}  // namespace
