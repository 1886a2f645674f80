// DDS files made on the spot, of the kind the program embeds, for the loader tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/DdsImage.h"

namespace ddstest {

// Writes v little-endian at byte `at`.
inline void Put(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A w x h DDS file: uncompressed 32-bit ARGB, no mip maps, whose pixel bytes
// are fill(i) for their offset i in the file.
template <typename Fill>
std::vector<std::uint8_t> MakeDds(std::uint32_t w, std::uint32_t h, Fill fill) {
  std::vector<std::uint8_t> b(DdsHeaderBytes + std::size_t(w) * h * 4);
  Put(b, 0, 0x20534444);            // "DDS "
  Put(b, 4, 124);                   // header size
  Put(b, 8, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
  Put(b, 12, h);
  Put(b, 16, w);
  Put(b, 20, w * 4);                // pitch
  Put(b, 76, 32);                   // pixel format size
  Put(b, 80, 0x40 | 0x1);           // RGB with alpha
  Put(b, 88, 32);
  Put(b, 92, 0x00FF0000);
  Put(b, 96, 0x0000FF00);
  Put(b, 100, 0x000000FF);
  Put(b, 104, 0xFF000000);
  Put(b, 108, 0x1000);              // caps: texture
  for (std::size_t i = DdsHeaderBytes; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(fill(i));
  return b;
}

}  // namespace ddstest
