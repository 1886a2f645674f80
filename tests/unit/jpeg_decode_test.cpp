// The JPEG loader over pictures made in the test: good ones decode to their
// pattern, damaged or foreign ones fail with the process still running and
// nothing left allocated (the sanitizer build checks the latter).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/ImageMip.h"
#include "app/JpegDecode.h"
#include "tests/unit/jpeg_test_images.h"

namespace {

using jpegtest::Encode;
using jpegtest::Kind;

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// What pixel (x, y) of a good file of this kind shows: the colour pattern, its
// red as gray, or for four channels each stored byte (255 minus the ink) times
// the black's, the light that comes through both inks.
void WantRgb(Kind kind, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h, int want[3]) {
  std::uint8_t px[4];
  if (kind == Kind::Cmyk || kind == Kind::Ycck) {
    jpegtest::PatternInks(x, y, w, h, px);
    for (int k = 0; k < 3; ++k) want[k] = px[k] * px[3] / 255;
    return;
  }
  jpegtest::PatternRgb(x, y, w, h, px);
  for (int k = 0; k < 3; ++k) want[k] = kind == Kind::Grayscale ? px[0] : px[k];
}

using Patch = std::vector<std::uint8_t> (*)(std::vector<std::uint8_t>);

// Files that other viewers show although libjpeg warns about them: nothing of
// the picture is lost.
std::vector<std::uint8_t> JfifVersion2(std::vector<std::uint8_t> jpg) {
  jpg[jpegtest::MarkerOffset(jpg, 0xE0) + 9] = 2;  // after the length and "JFIF\0"
  return jpg;
}
std::vector<std::uint8_t> StrayBytesBeforeFrame(std::vector<std::uint8_t> jpg) {
  return jpegtest::Inserted(jpg, jpegtest::MarkerOffset(jpg, 0xC0), {0x12, 0x34});
}
std::vector<std::uint8_t> StrayBytesBeforeScan(std::vector<std::uint8_t> jpg) {
  return jpegtest::Inserted(jpg, jpegtest::MarkerOffset(jpg, 0xDA), {0x12, 0x34});
}
std::vector<std::uint8_t> PaddingAfterLastScan(std::vector<std::uint8_t> jpg) {
  // More than the entropy decoder reads ahead, so some of it is left before the end marker.
  return jpegtest::Inserted(jpg, jpg.size() - 2, std::vector<std::uint8_t>(16, 0));
}
std::vector<std::uint8_t> ScanFieldsZero(std::vector<std::uint8_t> jpg) {
  const std::size_t scan = jpegtest::MarkerOffset(jpg, 0xDA);
  const std::size_t fields = scan + 5 + 2 * std::size_t(jpg[scan + 4]);  // after the component list
  jpg[fields + 1] = 0;  // last coefficient of the band; the first and the bit positions are 0 already
  return jpg;
}
std::vector<std::uint8_t> UnknownAdobeTransform(std::vector<std::uint8_t> jpg) {
  jpg[jpegtest::MarkerOffset(jpg, 0xEE) + 15] = 9;  // after the length, "Adobe", version and flags
  return jpg;
}

struct GoodCase {
  const char* name;
  std::uint32_t w, h;
  Kind kind;
  Patch patch = nullptr;
};

class GoodJpeg : public testing::TestWithParam<GoodCase> {};

std::string CaseName(const testing::TestParamInfo<GoodCase>& i) { return i.param.name; }

TEST_P(GoodJpeg, DecodesToItsPattern) {
  const GoodCase& c = GetParam();
  std::vector<std::uint8_t> file = Encode(c.w, c.h, c.kind);
  if (c.patch != nullptr) file = c.patch(file);
  PixelImage img;
  ASSERT_EQ(DecodeJpeg(file.data(), file.size(), JpegMaxSide, &img), JpegOk);
  ASSERT_EQ(img.Width, c.w);
  ASSERT_EQ(img.Height, c.h);
  ASSERT_EQ(img.Pixels.size(), std::size_t(c.w) * c.h);
  int worst = 0;
  bool opaque = true;
  for (std::uint32_t y = 0; y < c.h; ++y) {
    for (std::uint32_t x = 0; x < c.w; ++x) {
      int want[3];
      WantRgb(c.kind, x, y, c.w, c.h, want);
      const std::uint32_t p = img.Pixels[std::size_t(y) * c.w + x];
      const int got[3] = {Channel(p, 16), Channel(p, 8), Channel(p, 0)};
      for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(got[k] - want[k]));
      opaque = opaque && Channel(p, 24) == 0xFF;
    }
  }
  EXPECT_LE(worst, 24) << "red, green or blue far from the pattern (swapped channels or rows?)";
  EXPECT_TRUE(opaque);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GoodJpeg,
    testing::Values(GoodCase{"square", 64, 64, Kind::Colour}, GoodCase{"odd", 37, 23, Kind::Colour},
                    GoodCase{"onepixel", 1, 1, Kind::Colour}, GoodCase{"tallthin", 3, 300, Kind::Colour},
                    GoodCase{"gray", 50, 17, Kind::Grayscale}, GoodCase{"progressive", 129, 65, Kind::Progressive},
                    GoodCase{"cmyk", 70, 90, Kind::Cmyk}, GoodCase{"ycck", 45, 70, Kind::Ycck}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    HarmlessWarnings, GoodJpeg,
    testing::Values(GoodCase{"jfif_version_2", 64, 48, Kind::Colour, JfifVersion2},
                    GoodCase{"stray_bytes_before_frame", 64, 48, Kind::Colour, StrayBytesBeforeFrame},
                    GoodCase{"stray_bytes_before_scan", 64, 48, Kind::Progressive, StrayBytesBeforeScan},
                    GoodCase{"padding_after_last_scan", 64, 48, Kind::Colour, PaddingAfterLastScan},
                    GoodCase{"scan_fields_zero", 64, 48, Kind::Colour, ScanFieldsZero},
                    GoodCase{"unknown_adobe_transform", 45, 70, Kind::Ycck, UnknownAdobeTransform}),
    CaseName);

// Damaged and foreign files, each built from a good one.
struct BadCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::int32_t expected;
};

std::vector<BadCase> BadFiles() {
  const std::vector<std::uint8_t> good = Encode(96, 80, Kind::Colour, 90);
  const std::vector<std::uint8_t> progressive = Encode(96, 80, Kind::Progressive, 90);
  std::vector<BadCase> cases;
  auto add = [&](const char* name, std::vector<std::uint8_t> bytes, std::int32_t expected = JpegErrNotJpeg) {
    cases.push_back({name, std::move(bytes), expected});
  };
  add("empty", {});
  add("png_named_jpg", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
  add("text", std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'});
  add("start_marker_only", {0xFF, 0xD8, 0xFF});
  add("start_then_garbage", {0xFF, 0xD8, 0xFF, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
  add("cut_in_header", std::vector<std::uint8_t>(good.begin(), good.begin() + 100));
  add("cut_in_half", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2));
  add("cut_before_end_marker", std::vector<std::uint8_t>(good.begin(), good.end() - 2));
  add("progressive_cut", std::vector<std::uint8_t>(progressive.begin(), progressive.begin() + progressive.size() / 2));
  std::vector<std::uint8_t> early_end = good;
  early_end[good.size() / 2] = 0xFF;
  early_end[good.size() / 2 + 1] = 0xD9;
  add("end_marker_inside_scan", early_end);
  std::vector<std::uint8_t> bad_code = good;  // a run of ones longer than any Huffman code
  for (std::size_t i = 0; i < 6; ++i) bad_code[good.size() / 2 + i] = i % 2 == 0 ? 0xFF : 0x00;
  add("corrupt_entropy_data", bad_code);
  std::vector<std::uint8_t> wrong_restart = Encode(96, 80, Kind::Colour, 90, 1);
  const std::size_t scan = jpegtest::MarkerOffset(wrong_restart, 0xDA);
  wrong_restart[jpegtest::MarkerOffset(wrong_restart, 0xD1, scan) + 1] = 0xD5;  // the second restart numbered as the sixth
  add("wrong_restart_marker", wrong_restart);
  add("progressive_without_first_scan", jpegtest::WithoutFirstScan(progressive));
  add("zero_width", jpegtest::WithSides(good, 0, 80));
  add("absurd_sides", jpegtest::WithSides(good, 65000, 65000), JpegErrTooLarge);
  add("just_over_limit", jpegtest::WithSides(good, JpegMaxSide + 1, 8), JpegErrTooLarge);
  add("sides_larger_than_data", jpegtest::WithSides(good, 4000, 3000));
  return cases;
}

TEST(BadJpeg, EveryDamagedOrForeignFileFails) {
  for (const BadCase& c : BadFiles()) {
    SCOPED_TRACE(c.name);
    PixelImage img;
    img.Width = 7;  // must be cleared on failure
    img.Pixels.assign(3, 1);
    EXPECT_EQ(DecodeJpeg(c.bytes.data(), c.bytes.size(), JpegMaxSide, &img), c.expected);
    EXPECT_EQ(img.Width, 0u);
    EXPECT_EQ(img.Height, 0u);
    EXPECT_TRUE(img.Pixels.empty());
  }
}

TEST(BadJpeg, CallerLimitIsEnforcedAndNeverRaisedAboveTheOwn) {
  const std::vector<std::uint8_t> file = Encode(64, 32, Kind::Colour);
  PixelImage img;
  EXPECT_EQ(DecodeJpeg(file.data(), file.size(), 63, &img), JpegErrTooLarge);
  EXPECT_EQ(DecodeJpeg(file.data(), file.size(), 64, &img), JpegOk);
  const std::vector<std::uint8_t> big = jpegtest::WithSides(file, JpegMaxSide + 1, 8);
  EXPECT_EQ(DecodeJpeg(big.data(), big.size(), 0xFFFFFFFFu, &img), JpegErrTooLarge);
}

TEST(BadJpeg, NullDataFails) {
  PixelImage img;
  EXPECT_EQ(DecodeJpeg(nullptr, 10, JpegMaxSide, &img), JpegErrNotJpeg);
}

TEST(GoodJpeg, DecoderRecoversAfterAFailure) {
  // A failed decode must leave no state behind that spoils the next one.
  const std::vector<std::uint8_t> good = Encode(40, 30, Kind::Colour);
  const std::vector<std::uint8_t> cut(good.begin(), good.begin() + good.size() / 3);
  PixelImage img;
  for (int round = 0; round < 3; ++round) {
    EXPECT_NE(DecodeJpeg(cut.data(), cut.size(), JpegMaxSide, &img), JpegOk);
    EXPECT_EQ(DecodeJpeg(good.data(), good.size(), JpegMaxSide, &img), JpegOk);
    EXPECT_EQ(img.Width, 40u);
  }
}

}  // namespace
