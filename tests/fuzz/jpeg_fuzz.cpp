// Arbitrary bytes through the picture loader at the saver's own limits: the
// decoder (libjpeg built with the same instrumentation, so coverage reaches
// into it) and, when it accepts the picture, the resampling and the mip chain.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/ImageMip.h"
#include "app/JpegDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > JpegMaxFileBytes) return 0;  // the loader refuses such a file unread
  PixelImage picture;
  if (DecodeJpeg(data, size, JpegMaxSide, &picture) != JpegOk) return 0;
  if (picture.Width == 0 || picture.Height == 0 || picture.Width > JpegMaxSide || picture.Height > JpegMaxSide ||
      picture.Pixels.size() != std::size_t(picture.Width) * picture.Height)
    __builtin_trap();
  std::vector<PixelImage> levels;
  BuildMipChain(std::move(picture), &levels);
  if (levels.empty() || levels.back().Width != 1 || levels.back().Height != 1) __builtin_trap();
  return 0;
}
