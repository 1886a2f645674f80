// Arbitrary bytes through the DDS header check and, when it passes, the row
// copy into a padded surface.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/DdsImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DdsImage image;
  if (ParseDds(data, size, 16384, 16384, &image) != DdsOk) return 0;
  if (image.Rows != data + DdsHeaderBytes || image.RowBytes != std::size_t(image.Width) * 4 ||
      DdsHeaderBytes + image.RowBytes * image.Height > size)
    __builtin_trap();
  const std::size_t pitch = image.RowBytes + 12;
  std::vector<std::uint8_t> surface(pitch * image.Height);
  CopyDdsRows(image, surface.data(), pitch);
  return 0;
}
