// Turning a decoded picture into the levels of a texture: both sides rounded
// up to powers of two (resampled when that changes them), then a full mip chain
// down to 1 x 1, each level a 2 x 2 box filter of the one above. Pixels are
// X8R8G8B8; every output pixel has its top byte 0xFF.
#pragma once

#include <cstdint>
#include <vector>

#include "app/JpegDecode.h"

// The smallest power of two not below v (1 for 0); v at most 2^31.
std::uint32_t RoundUpToPowerOfTwo(std::uint32_t v);

// Number of levels of a full chain: 1 + log2 of the larger side (sides powers of two).
std::uint32_t MipLevelCount(std::uint32_t width, std::uint32_t height);

// src scaled to width x height by bilinear filtering (pixel centres aligned,
// edges clamped). src must not be empty.
PixelImage ResampleImage(const PixelImage& src, std::uint32_t width, std::uint32_t height);

// The next level below a power-of-two image: half each side (a side of 1
// stays 1), each pixel the rounded average of the 2 x 2 (or 2 x 1) block above.
PixelImage HalveImage(const PixelImage& src);

// levels[0] is the picture at power-of-two sides, then every smaller level to 1 x 1.
// picture is consumed (moved into levels[0] when no resampling is needed).
void BuildMipChain(PixelImage picture, std::vector<PixelImage>* levels);
