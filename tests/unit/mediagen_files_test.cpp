// The generator's files as the saver and the resource compiler read them: DDS
// headers with the fields the loader checks, JPEGs that decode at their sizes,
// the preview bitmap and the icon.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

#include "tools/mediagen/Painters.h"

namespace {

// Assembles four bytes, lowest first. The top byte is cast before the shift because it would
// otherwise be promoted to a signed int, where 0xFF << 24 does not fit. Indexing is unchecked, so
// callers first assert that the file is long enough.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint32_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }

// A file that cannot be opened yields an empty vector, which the size and decode checks then
// reject.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct JpegInfo {
  bool ok = false;
  int width = 0, height = 0, components = 0;
};
// base has to stay the first member: the error handler receives a pointer to it and casts that
// back to the whole JpegError.
struct JpegError {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};
// Decodes the whole picture, not just its header, so broken image data can surface too. On a
// libjpeg error the result has ok = false and zero sizes.
JpegInfo DecodeJpeg(const std::vector<std::uint8_t>& bytes) {
  JpegInfo info;
  jpeg_decompress_struct d;
  JpegError error;
  // The error manager must be attached before jpeg_create_decompress, which already reports
  // through it.
  d.err = jpeg_std_error(&error.base);
  // The default error_exit ends the process, and a replacement must not return to the library.
  // Jumping back to setjmp turns the error into an ordinary failed result.
  error.base.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1); };
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&d);
    return JpegInfo{};
  }
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&d, TRUE);
  jpeg_start_decompress(&d);
  // The output sizes are only filled in by jpeg_start_decompress, so the row buffer cannot be
  // allocated earlier.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(d.output_width) * d.output_components);
  // jpeg_read_scanlines advances output_scanline. All rows have to be read, since
  // jpeg_finish_decompress treats an early call as an error.
  while (d.output_scanline < d.output_height) {
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&d, &r, 1);
  }
  info = {true, static_cast<int>(d.output_width), static_cast<int>(d.output_height), d.output_components};
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return info;
}

class MediaFilesTest : public ::testing::Test {
 protected:
  // Writes the media once for the whole suite; the tests only read it. The outcome is kept in ok_,
  // which each test asserts first, because a fatal failure in one test does not stop the others.
  static void SetUpTestSuite() {
    // One folder per process: CTest runs each case as its own process, side by side.
    folder_ = new std::filesystem::path(std::filesystem::path(::testing::TempDir()) /
                                        ("shoal-media-test-" + std::to_string(::getpid())));
    // Process ids are reused, so a folder left by an earlier run could otherwise supply stale
    // files.
    std::filesystem::remove_all(*folder_);
    std::filesystem::create_directories(*folder_);
    std::string failed;
    ok_ = WriteAllMedia(folder_->string(), failed);
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*folder_);
    delete folder_;
  }
  static std::vector<std::uint8_t> File(const char* name) { return ReadFile(*folder_ / name); }
  static std::filesystem::path* folder_;
  static bool ok_;
};
std::filesystem::path* MediaFilesTest::folder_;
bool MediaFilesTest::ok_;

TEST_F(MediaFilesTest, DdsFilesCarryTheHeaderTheLoaderExpects) {
  ASSERT_TRUE(ok_);
  struct Case {
    const char* name;
    std::uint32_t width, height;
  };
  for (Case c : {Case{"body.dds", 1024, 512}, Case{"eye.dds", 64, 64}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> b = File(c.name);
    // 4 bytes of magic and a 124-byte header, then 4 bytes per pixel: 2097280 for body.dds. Being
    // fatal, this check also protects the fixed-offset reads below.
    ASSERT_EQ(b.size(), 128u + c.width * c.height * 4u);
    EXPECT_EQ(std::memcmp(b.data(), "DDS ", 4), 0);
    EXPECT_EQ(Read32(b, 4), 124u);                  // header size
    EXPECT_EQ(Read32(b, 8), 0x100Fu);               // CAPS | HEIGHT | WIDTH | PITCH | PIXELFORMAT
    EXPECT_EQ(Read32(b, 12), c.height);
    EXPECT_EQ(Read32(b, 16), c.width);
    EXPECT_EQ(Read32(b, 20), c.width * 4);          // pitch
    EXPECT_EQ(Read32(b, 28), 0u);                   // no mip maps
    EXPECT_EQ(Read32(b, 76), 32u);                  // pixel format size
    EXPECT_EQ(Read32(b, 80), 0x41u);                // RGB | ALPHAPIXELS
    EXPECT_EQ(Read32(b, 84), 0u);                   // no FourCC
    EXPECT_EQ(Read32(b, 88), 32u);
    // Masks for red, green, blue and alpha. Read as little-endian words, they put the bytes of a
    // pixel in the order blue, green, red, alpha.
    EXPECT_EQ(Read32(b, 92), 0x00FF0000u);
    EXPECT_EQ(Read32(b, 96), 0x0000FF00u);
    EXPECT_EQ(Read32(b, 100), 0x000000FFu);
    EXPECT_EQ(Read32(b, 104), 0xFF000000u);
    EXPECT_EQ(Read32(b, 108), 0x1000u);             // TEXTURE
    EXPECT_EQ(Read32(b, 112), 0u);
  }
}

TEST_F(MediaFilesTest, EveryPictureDecodesAtAPowerOfTwoSize) {
  ASSERT_TRUE(ok_);
  // The block pictures users see are large enough for a close view; the test
  // pictures lie in their own folder under the same names.
  struct Case {
    std::string name;
    int minimumSide;
  };
  std::vector<Case> cases = {{"floor.jpg", 128}, {"block.jpg", 128}};
  // Nine letters with two pictures each, plus the two above, make 20 cases.
  for (char letter = 'A'; letter <= 'I'; ++letter) {
    const std::string name = std::string("gazou") + letter + ".jpg";
    cases.push_back({name, 512});
    cases.push_back({std::string(TestPicturesFolder) + "/" + name, 128});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JpegInfo info = DecodeJpeg(File(c.name.c_str()));
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.components, 3);
    EXPECT_GE(info.width, c.minimumSide);
    // A power of two shares no bit with the number below it: 512 & 511 is 0, but 768 & 767 is 512.
    // Zero would pass as well, so the fatal check on ok comes first.
    EXPECT_EQ(info.width & (info.width - 1), 0);
    EXPECT_EQ(info.height & (info.height - 1), 0);
  }
}

TEST_F(MediaFilesTest, PreviewBitmapAndIconAreWellFormed) {
  ASSERT_TRUE(ok_);
  std::vector<std::uint8_t> bmp = File("preview.bmp");
  // 54 bytes are the 14-byte file header and the 40-byte info header, after which the pixels
  // start.
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(Read32(bmp, 2), bmp.size());
  EXPECT_EQ(Read32(bmp, 10), 54u);
  EXPECT_EQ(Read32(bmp, 18), 152u);
  // A positive height means the rows are stored bottom to top.
  EXPECT_EQ(Read32(bmp, 22), 112u);
  EXPECT_EQ(Read16(bmp, 28), 24u);
  EXPECT_EQ(bmp.size(), 54u + 152u * 3 * 112);  // rows of 456 bytes need no padding

  std::vector<std::uint8_t> ico = File("shoal.ico");
  // A 6-byte header and two 16-byte directory entries, 38 bytes in all.
  ASSERT_GE(ico.size(), 6u + 2 * 16);
  EXPECT_EQ(Read16(ico, 0), 0u);
  EXPECT_EQ(Read16(ico, 2), 1u);
  ASSERT_EQ(Read16(ico, 4), 2u);
  const std::uint32_t sizes[] = {32, 16};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(sizes[k]);
    std::size_t entry = 6 + 16 * k;
    EXPECT_EQ(ico[entry], sizes[k]);
    EXPECT_EQ(ico[entry + 1], sizes[k]);
    EXPECT_EQ(Read16(ico, entry + 6), 32u);
    std::uint32_t bytes = Read32(ico, entry + 8), offset = Read32(ico, entry + 12);
    // Must hold before the image header at offset is read.
    ASSERT_LE(offset + bytes, ico.size());
    // 4264 bytes for side 32 and 1128 for side 16. A mask row has one bit per pixel, so 16 pixels
    // fill 2 bytes and are padded to 4, while 32 pixels fill 4 exactly.
    EXPECT_EQ(bytes, 40 + sizes[k] * sizes[k] * 4 + sizes[k] * 4);  // header, colour, 32-bit aligned mask rows
    EXPECT_EQ(Read32(ico, offset), 40u);
    // The height in an icon's bitmap header counts the colour rows and the mask rows together, so
    // side 32 stores 64.
    EXPECT_EQ(Read32(ico, offset + 8), sizes[k] * 2);
  }
}

TEST(MediaFolderTest, AMissingFolderIsReportedWithTheFileName) {
  std::string failed;
  EXPECT_FALSE(WriteAllMedia("/nonexistent-shoal-folder/sub", failed));
  // Searches for the name within the message, so a path or other text around it is accepted.
  EXPECT_NE(failed.find("body.dds"), std::string::npos);
}

}  // namespace
