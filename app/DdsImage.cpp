/*
 * Checks that a block of bytes is a plain 32-bit DDS texture and describes its top level without
 * copying a pixel. ParseDds reads header fields at fixed offsets, returns at the first check that
 * fails and fills the view once all have passed; CopyDdsRows later takes that view and writes its
 * rows into storage with its own pitch. The view points into the caller's bytes, so these must
 * outlive it.
 */
#include "app/DdsImage.h"

#include "app/RowCopy.h"

namespace {

constexpr std::uint32_t Magic = 0x20534444;  // "DDS "
constexpr std::uint32_t HeaderSize = 124;
constexpr std::uint32_t PixelFormatSize = 32;

// Header flags that a texture must carry.
constexpr std::uint32_t FlagCaps = 0x1, FlagHeight = 0x2, FlagWidth = 0x4, FlagPixelFormat = 0x1000;
constexpr std::uint32_t FlagDepth = 0x800000;
// Pixel format flags.
constexpr std::uint32_t PfAlphaPixels = 0x1, PfFourCC = 0x4, PfRgb = 0x40;
// Second caps word: cube maps and volumes are not single textures.
constexpr std::uint32_t Caps2CubeMap = 0x200, Caps2Volume = 0x200000;

// Assembles the value byte by byte, lowest first, so it needs no aligned pointer and does not
// depend on the host's byte order: 44 44 53 20 becomes 0x20534444.
std::uint32_t ReadU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Byte offsets inside the file (the magic is at 0, the header follows).
enum : std::size_t {
  OffMagic = 0,
  OffSize = 4,
  OffFlags = 8,
  OffHeight = 12,
  OffWidth = 16,
  OffPfSize = 76,
  OffPfFlags = 80,
  OffPfBitCount = 88,
  OffPfRedMask = 92,
  OffPfGreenMask = 96,
  OffPfBlueMask = 100,
  OffPfAlphaMask = 104,
  OffCaps2 = 112,
};

}  // namespace

std::int32_t ParseDds(const void* data, std::size_t size, std::uint32_t maxWidth, std::uint32_t maxHeight,
                      DdsImage* out) {
  *out = DdsImage();
  // The length check must come before the reads: the last header field read ends at byte 116,
  // inside the 128 bytes required here.
  if (data == nullptr || size < DdsHeaderBytes) return DdsErrInvalid;
  const std::uint8_t* p = static_cast<const std::uint8_t*>(data);
  if (ReadU32(p + OffMagic) != Magic || ReadU32(p + OffSize) != HeaderSize ||
      ReadU32(p + OffPfSize) != PixelFormatSize)
    return DdsErrInvalid;

  const std::uint32_t flags = ReadU32(p + OffFlags);
  const std::uint32_t required = FlagCaps | FlagHeight | FlagWidth | FlagPixelFormat;
  if ((flags & required) != required || (flags & FlagDepth) != 0) return DdsErrInvalid;
  if ((ReadU32(p + OffCaps2) & (Caps2CubeMap | Caps2Volume)) != 0) return DdsErrInvalid;

  const std::uint32_t pfFlags = ReadU32(p + OffPfFlags);
  if ((pfFlags & PfRgb) == 0 || (pfFlags & PfFourCC) != 0 || ReadU32(p + OffPfBitCount) != 32 ||
      ReadU32(p + OffPfRedMask) != 0x00FF0000u || ReadU32(p + OffPfGreenMask) != 0x0000FF00u ||
      ReadU32(p + OffPfBlueMask) != 0x000000FFu)
    return DdsErrInvalid;
  const std::uint32_t alphaMask = ReadU32(p + OffPfAlphaMask);
  std::uint32_t format;
  if ((pfFlags & PfAlphaPixels) != 0) {
    if (alphaMask != 0xFF000000u) return DdsErrInvalid;
    format = DdsFormatA8R8G8B8;
  } else {
    format = DdsFormatX8R8G8B8;
  }

  const std::uint32_t width = ReadU32(p + OffWidth);
  const std::uint32_t height = ReadU32(p + OffHeight);
  if (width == 0 || height == 0 || width > maxWidth || height > maxHeight) return DdsErrInvalid;
  // Compare row counts, not byte counts, so no product can overflow.
  const std::size_t rowBytes = std::size_t(width) * 4;
  // The first test catches width * 4 wrapping where size_t has 32 bits. The division then counts
  // the whole rows present: at 256 x 256 a row is 1024 bytes, and 262143 pixel bytes give 255
  // rows, one too few.
  if (rowBytes / 4 != width || (size - DdsHeaderBytes) / rowBytes < height) return DdsErrInvalid;

  out->Width = width;
  out->Height = height;
  out->Format = format;
  out->RowBytes = rowBytes;
  out->Rows = p + DdsHeaderBytes;
  return DdsOk;
}

void CopyDdsRows(const DdsImage& image, void* dest, std::size_t pitch) {
  CopyRowsToPitch(image.Rows, image.RowBytes, image.Height, dest, pitch);
}
