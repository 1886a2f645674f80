// Arbitrary bytes through the picture loader: the decoder and, when it
// accepts the picture, the resampling and the mip chain.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/ImageMip.h"
#include "app/JpegDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A smaller side limit than the program's keeps each run fast; the checks are the same.
  PixelImage picture;
  if (DecodeJpeg(data, size, 1024, &picture) != JpegOk) return 0;
  if (picture.Width == 0 || picture.Height == 0 || picture.Pixels.size() != std::size_t(picture.Width) * picture.Height)
    __builtin_trap();
  std::vector<PixelImage> levels;
  BuildMipChain(std::move(picture), &levels);
  if (levels.empty() || levels.back().Width != 1 || levels.back().Height != 1) __builtin_trap();
  return 0;
}
