/*
 * Paints each image, encodes it in memory and writes it under one folder, stopping at the first
 * failed write. Files written before a failure stay on disk, and failedFile then holds the full
 * path of the one that failed.
 */
#include <filesystem>
#include <string>
#include <system_error>

#include "scene/PicturePaths.h"
#include "tools/mediagen/MediaWriters.h"
#include "tools/mediagen/Painters.h"

bool WriteAllMedia(const std::string& folder, std::string& failedFile) {
  // "out" becomes "out/", while an empty folder stays empty, so names resolve against the current
  // directory and not the root "/".
  const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
    if (WriteFileBytes(dir + name, bytes)) return true;
    failedFile = dir + name;
    return false;
  };
  const int quality = 90;
  if (!write("body.dds", EncodeDds(PaintBodyAtlas()))) return false;
  if (!write("eye.dds", EncodeDds(PaintEyeGloss()))) return false;
  if (!write("floor.jpg", EncodeJpeg(PaintFloor(), quality))) return false;
  if (!write("block.jpg", EncodeJpeg(PaintBlock(), quality))) return false;
  for (int k = 0; k < PictureCount; ++k) {
    // Room for ten characters and the terminating zero.
    char name[11];
    PictureFileName(k, name);
    if (!write(name, EncodeJpeg(PaintPicture(k), quality))) return false;
  }
  const std::string testDir = std::string(TestPicturesFolder) + "/";
  std::error_code error;
  std::filesystem::create_directory(dir + TestPicturesFolder, error);  // a failure shows at the first write
  for (int k = 0; k < PictureCount; ++k) {
    char name[11];
    PictureFileName(k, name);
    // testDir has no dir prefix because write adds it.
    if (!write((testDir + name).c_str(), EncodeJpeg(PaintTestPicture(k), quality))) return false;
  }
  if (!write("preview.bmp", EncodeBmp24(PaintPreview()))) return false;
  Canvas large = PaintIcon(32), small = PaintIcon(16);
  return write("shoal.ico", EncodeIcon({&large, &small}));
}
