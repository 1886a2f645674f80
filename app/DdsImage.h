// Reading the program's uncompressed DDS images (32 bits per pixel, with or
// without alpha). The header is checked in full before a pixel is touched: the
// magic, both structure sizes, the pixel format and its masks, the sides
// against the caller's limits, and that the data holds every row.
#pragma once

#include <cstddef>
#include <cstdint>

// Formats a DDS image may hold here, numbered as Direct3D numbers them.
constexpr std::uint32_t DdsFormatA8R8G8B8 = 21;
constexpr std::uint32_t DdsFormatX8R8G8B8 = 22;

constexpr std::int32_t DdsOk = 0;
constexpr std::int32_t DdsErrInvalid = static_cast<std::int32_t>(0x8876086C);  // D3DERR_INVALIDCALL

constexpr std::size_t DdsHeaderBytes = 128;  // magic + 124-byte header

// A view of the top level of a DDS image inside the caller's bytes.
struct DdsImage {
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::uint32_t Format = 0;          // DdsFormatA8R8G8B8 or DdsFormatX8R8G8B8
  std::size_t RowBytes = 0;          // Width * 4: rows are stored packed
  const std::uint8_t* Rows = nullptr;  // top row first
};

// Validates the header and fills out; on failure out is left empty.
std::int32_t ParseDds(const void* data, std::size_t size, std::uint32_t maxWidth, std::uint32_t maxHeight,
                      DdsImage* out);

// Copies the rows top first to dest, whose rows start pitch bytes apart
// (pitch at least RowBytes).
void CopyDdsRows(const DdsImage& image, void* dest, std::size_t pitch);
