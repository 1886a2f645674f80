// JPEG decoding for the scene's pictures, on libjpeg. Every failure comes back
// as a result code: libjpeg's default error handler would end the process, so
// ours returns to the caller. A file that libjpeg only warns about is refused
// when the warning means lost or corrupt picture data (a truncated file,
// corrupt entropy-coded data, a marker inside it) and taken when it loses
// nothing (an unknown JFIF version, stray bytes before a marker).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture in memory: rows top first, each pixel one 32-bit X8R8G8B8 value
// (blue in the lowest byte, the top byte 0xFF).
struct PixelImage {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::vector<std::uint32_t> Pixels;  // Width * Height values
};

// Largest side a picture may declare; anything beyond it is taken for a
// damaged header rather than allocated.
constexpr std::uint32_t JpegMaxSide = 8192;

// Largest picture file the loader reads into memory; anything bigger is refused unread.
constexpr std::size_t JpegMaxFileBytes = 64u * 1024 * 1024;

constexpr std::int32_t JpegOk = 0;
constexpr std::int32_t JpegErrNotJpeg = static_cast<std::int32_t>(0x80004005);  // E_FAIL
constexpr std::int32_t JpegErrTooLarge = static_cast<std::int32_t>(0x80070057);  // E_INVALIDARG
constexpr std::int32_t JpegErrOutOfMemory = static_cast<std::int32_t>(0x8007000E);  // E_OUTOFMEMORY

// True when the bytes begin like a JPEG stream (the start-of-image marker).
bool LooksLikeJpeg(const void* data, std::size_t size);

// Decodes a whole JPEG stream (baseline or progressive; grayscale, YCbCr, RGB,
// or CMYK and YCCK stored inverted as Adobe's programs write them) into out. A
// side above maxSide (at most JpegMaxSide), a stream that is not a JPEG, any
// error from the decoder or a warning of lost data fails; out is then left
// empty. Nothing is kept after the call either way.
std::int32_t DecodeJpeg(const void* data, std::size_t size, std::uint32_t maxSide, PixelImage* out);
