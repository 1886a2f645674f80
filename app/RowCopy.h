// Copying packed rows of pixels into a surface whose rows start pitch bytes apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Copies rows rows of rowBytes each, top first, from the packed source to dest
// (pitch at least rowBytes).
inline void CopyRowsToPitch(const void* source, std::size_t rowBytes, std::uint32_t rows, void* dest,
                            std::size_t pitch) {
  const std::uint8_t* s = static_cast<const std::uint8_t*>(source);
  std::uint8_t* d = static_cast<std::uint8_t*>(dest);
  for (std::uint32_t y = 0; y < rows; ++y) std::memcpy(d + std::size_t(y) * pitch, s + std::size_t(y) * rowBytes, rowBytes);
}
