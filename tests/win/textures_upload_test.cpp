// Picture files and DDS data uploaded into managed textures on a real device:
// sides rounded to powers of two, the whole mip chain, the rows at the locked
// pitch, and every bad input refused without a crash or a leaked texture.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/DdsImage.h"
#include "app/win/TextureLoad.h"
#include "tests/unit/dds_test_images.h"
#include "tests/unit/jpeg_test_images.h"
#include "tests/win/textures_test_device.h"

namespace {

// Loads JPEG files and DDS data through the two D3DX loading functions and compares the textures
// with what went in. Pictures travel through the disk: File writes them with WriteTempFile and
// remembers the paths, and TearDown deletes them. DDS bytes are passed from memory by LoadDds.
// Temporary names join the process id and a counter, so two runs at once, or two files of one run,
// do not share a name. Each texture that loads is released by its test before the device closes.
std::string WriteTempFile(const std::vector<std::uint8_t>& bytes, const char* suffix) {
  char folder[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  static int counter = 0;
  const std::string path = std::string(folder) + "scene_texture_" + std::to_string(GetCurrentProcessId()) + "_" +
                           std::to_string(counter++) + suffix;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f != nullptr) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

using ddstest::Put;

// A test file whose pixel bytes step by 13 along the file, from 5.
std::vector<std::uint8_t> MakeDds(std::uint32_t w, std::uint32_t h) {
  // As 13 is odd, the values cut to a byte repeat only after 256 positions, so a 12-byte row read
  // from a few bytes off does not match.
  return ddstest::MakeDds(w, h, [](std::size_t i) { return i * 13 + 5; });
}

class TextureUpload : public SceneTestDevice {
 protected:
  void TearDown() override {
    for (const std::string& p : files_) DeleteFileA(p.c_str());
    SceneTestDevice::TearDown();
  }
  std::string File(const std::vector<std::uint8_t>& bytes, const char* suffix = ".jpg") {
    files_.push_back(WriteTempFile(bytes, suffix));
    // Returned by value, since a reference into files_ would dangle once a later push_back moves
    // the strings.
    return files_.back();
  }
  std::vector<std::string> files_;
};

TEST_F(TextureUpload, OddPictureBecomesAFullManagedChain) {
  const std::string path = File(jpegtest::Encode(37, 23, jpegtest::Kind::Colour));
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileA(device_, path.c_str(), &texture), D3D_OK);
  ASSERT_NE(texture, nullptr);
  // The sides 37 and 23 round up to 64 and 32. Halving 64 down to 1 takes seven levels, and the
  // shorter side stays at 1 once it gets there.
  ASSERT_EQ(texture->GetLevelCount(), 7u);
  const UINT sides[7][2] = {{64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}};
  for (UINT i = 0; i < 7; ++i) {
    D3DSURFACE_DESC desc;
    ASSERT_EQ(texture->GetLevelDesc(i, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, sides[i][0]);
    EXPECT_EQ(desc.Height, sides[i][1]);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
  }
  // The picture is upright and in its colours: red grows to the right, green downward.
  D3DLOCKED_RECT locked;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  auto pixel = [&](int x, int y) {
    // The pitch counts bytes and may exceed the width times 4, so the row is found in bytes before
    // the cast to 32-bit pixels.
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch)[x];
  };
  // Copied out while the level is locked, because the pointer is not valid after UnlockRect.
  // Column 63 and row 31 are the last ones of the enlarged picture.
  const std::uint32_t topLeft = pixel(0, 0), topRight = pixel(63, 0), bottomLeft = pixel(0, 31);
  texture->UnlockRect(0);
  // In X8R8G8B8 red is at bit 16, green at bit 8 and blue at bit 0. JPEG is lossy and the picture
  // was scaled, so these checks use margins instead of exact values.
  EXPECT_GT((topRight >> 16) & 0xFF, ((topLeft >> 16) & 0xFF) + 80);
  EXPECT_GT((bottomLeft >> 8) & 0xFF, ((topLeft >> 8) & 0xFF) + 40);
  EXPECT_NEAR(static_cast<int>(topLeft & 0xFF), 96, 16);
  texture->Release();
}

TEST_F(TextureUpload, BadPictureFilesFailAndLeaveTheFieldEmpty) {
  const std::vector<std::uint8_t> good = jpegtest::Encode(64, 64, jpegtest::Kind::Progressive);
  struct Case { const char* name; std::string path; };
  // Each entry fails for its own reason: no such folder, no bytes, another format's signature,
  // data cut in half, and a header claiming 60000 x 60000, which would need about 14 GB at 4 bytes
  // a pixel.
  const Case cases[] = {
      {"missing", "C:\\no such folder\\floor.jpg"},
      {"empty", File({})},
      {"png_named_jpg", File({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'})},
      {"truncated", File(std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2))},
      {"absurd_sides", File(jpegtest::WithSides(good, 60000, 60000))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IDirect3DTexture9* texture = nullptr;
    // An HRESULT is negative when it reports failure.
    EXPECT_LT(D3DXCreateTextureFromFileA(device_, c.path.c_str(), &texture), 0);
    EXPECT_EQ(texture, nullptr);
  }
  IDirect3DTexture9* texture = nullptr;
  // The folder itself is missing, not just the file, so Windows reports the path and not
  // ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(D3DXCreateTextureFromFileA(device_, cases[0].path.c_str(), &texture),
            HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
  // The loader still works after all those failures.
  ASSERT_EQ(D3DXCreateTextureFromFileA(device_, File(good).c_str(), &texture), D3D_OK);
  // Sides of 64 are already powers of two and stay as they are: 64 down to 1 is seven levels
  // again.
  EXPECT_EQ(texture->GetLevelCount(), 7u);
  texture->Release();
}

// Asks for no filtering, so the pixels can be compared byte for byte with the file. Levels and
// format are parameters only so that a test can ask for what the loader refuses.
HRESULT LoadDds(IDirect3DDevice9* device, const std::vector<std::uint8_t>& bytes, IDirect3DTexture9** texture,
                UINT levels = 1, D3DFORMAT format = D3DFMT_UNKNOWN) {
  return D3DXCreateTextureFromFileInMemoryEx(device, bytes.data(), static_cast<UINT>(bytes.size()), D3DX_DEFAULT,
                                             D3DX_DEFAULT, levels, 0, format, D3DPOOL_MANAGED, D3DX_FILTER_NONE,
                                             D3DX_FILTER_NONE, 0, nullptr, nullptr, texture);
}

TEST_F(TextureUpload, DdsRowsArriveAtTheLockedPitch) {
  // 3 pixels wide: 12-byte rows, which no device pitch equals, so a copy that
  // ignored the pitch would shift every row after the first.
  for (std::uint32_t w : {3u, 64u}) {
    SCOPED_TRACE(w);
    // At width 64 a row is 256 bytes, the plain case beside the 12-byte one.
    const std::vector<std::uint8_t> file = MakeDds(w, 5);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(LoadDds(device_, file, &texture), D3D_OK);
    ASSERT_EQ(texture->GetLevelCount(), 1u);
    D3DSURFACE_DESC desc;
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    EXPECT_EQ(desc.Width, w);
    EXPECT_EQ(desc.Height, 5u);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Row y starts y * w * 4 bytes after the header in the file but y * Pitch bytes into the
    // texture: for w = 3, row 2 is at 24 in the file. Only w * 4 bytes are compared, so the
    // padding after a row may hold anything.
    for (int y = 0; y < 5; ++y)
      EXPECT_EQ(std::memcmp(static_cast<const std::uint8_t*>(locked.pBits) + y * locked.Pitch,
                            &file[DdsHeaderBytes + y * w * 4], w * 4),
                0)
          << "row " << y;
    texture->UnlockRect(0);
    texture->Release();
  }
}

TEST_F(TextureUpload, BadDdsAndUnsupportedRequestsFail) {
  std::vector<std::uint8_t> shortFile = MakeDds(16, 16);
  // One byte short is enough to be refused: the last pixel would be read past the end.
  shortFile.resize(shortFile.size() - 1);
  std::vector<std::uint8_t> tooWide = MakeDds(16, 16);
  // Offset 16 is the width field of a DDS file, after the magic number, header size, flags and
  // height. The header now claims 1048576 pixels a row over data for 16.
  Put(tooWide, 16, 1u << 20);
  IDirect3DTexture9* texture = nullptr;
  EXPECT_EQ(LoadDds(device_, shortFile, &texture), DdsErrInvalid);
  EXPECT_EQ(LoadDds(device_, tooWide, &texture), DdsErrInvalid);
  // Zero levels would ask for a whole mip chain. The data is good here, so the error differs from
  // DdsErrInvalid and tells an unsupported request from a bad file.
  EXPECT_EQ(LoadDds(device_, MakeDds(4, 4), &texture, 0), D3DERR_NOTAVAILABLE);
  EXPECT_EQ(LoadDds(device_, MakeDds(4, 4), &texture, 1, D3DFMT_R5G6B5), D3DERR_NOTAVAILABLE);
  EXPECT_EQ(texture, nullptr);
}

TEST_F(TextureUpload, GeneratedEyeAndBodyImagesLoad) {
  const char* media = std::getenv("SHOAL_MEDIA_DIR");
  // Skips instead of failing, because the images come from a folder outside the test program.
  if (media == nullptr) GTEST_SKIP() << "SHOAL_MEDIA_DIR not set";
  struct Case { const char* file; UINT w, h; };
  for (const Case& c : {Case{"eye.dds", 64, 64}, Case{"body.dds", 1024, 512}}) {
    SCOPED_TRACE(c.file);
    std::string path = std::string(media) + "\\" + c.file;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
      path = std::string("Z:") + media + "/" + c.file;  // a Unix path seen through Wine's drive Z:
      f = std::fopen(path.c_str(), "rb");
    }
    ASSERT_NE(f, nullptr) << path;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    // Reads until fread returns 0, so the file's size need not be known and a short last chunk is
    // added at its true length.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(LoadDds(device_, bytes, &texture), D3D_OK);
    D3DSURFACE_DESC desc;
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Width, c.w);
    EXPECT_EQ(desc.Height, c.h);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    texture->Release();
  }
}

}  // namespace
