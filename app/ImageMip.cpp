/*
 * Builds the mip levels of a texture from one picture. BuildMipChain brings the picture to
 * power-of-two sides, through ResampleImage when a side must change, and then feeds the last level
 * to HalveImage until both sides are 1. Resampling works out its column and row taps first and
 * blends with Lerp, while halving averages blocks with Average4 or Average2. These helpers work on
 * packed pixels and set the top byte themselves, so a path that bypasses them has to do it
 * separately.
 */
#include "app/ImageMip.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace {

constexpr std::uint32_t Opaque = 0xFF000000u;
constexpr std::uint32_t RedBlue = 0x00FF00FFu;
constexpr std::uint32_t Green = 0x0000FF00u;

[[maybe_unused]] bool IsPowerOfTwo(std::uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// Channel arithmetic two lanes at a time: red and blue sit 16 bits apart, so
// sums of up to 256 pixels cannot spill from one lane into the other.
std::uint32_t Average4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  const std::uint32_t rb = (a & RedBlue) + (b & RedBlue) + (c & RedBlue) + (d & RedBlue) + 0x00020002u;
  const std::uint32_t g = (a & Green) + (b & Green) + (c & Green) + (d & Green) + 0x00000200u;
  return Opaque | ((rb >> 2) & RedBlue) | ((g >> 2) & Green);
}

std::uint32_t Average2(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t rb = (a & RedBlue) + (b & RedBlue) + 0x00010001u;
  const std::uint32_t g = (a & Green) + (b & Green) + 0x00000100u;
  return Opaque | ((rb >> 1) & RedBlue) | ((g >> 1) & Green);
}

// Blend of a and b by weight w/256 of b, per channel.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t iw = 256 - w;
  const std::uint32_t rb = ((a & RedBlue) * iw + (b & RedBlue) * w + 0x00800080u) >> 8;
  const std::uint32_t g = ((a & Green) * iw + (b & Green) * w + 0x00008000u) >> 8;
  return Opaque | (rb & RedBlue) | (g & Green);
}

// Source position of each destination column or row in 8.8 fixed point: the
// index of the left or upper sample and the weight of the next one.
struct Tap {
  std::uint32_t index;
  std::uint32_t next;
  std::uint32_t weight;
};

// Going from 3 samples to 4 gives positions -0.125, 0.625, 1.375 and 2.125. The outer two clamp to
// 0 and 2; the second becomes index 0 with weight 160, the third index 1 with weight 96.
std::vector<Tap> MakeTaps(std::uint32_t srcSize, std::uint32_t dstSize) {
  std::vector<Tap> taps(dstSize);
  const double scale = double(srcSize) / dstSize;
  for (std::uint32_t i = 0; i < dstSize; ++i) {
    double pos = (i + 0.5) * scale - 0.5;
    // Clamping comes before the cast because a negative position has no defined unsigned
    // conversion.
    pos = std::clamp(pos, 0.0, double(srcSize - 1));
    const std::uint32_t index = static_cast<std::uint32_t>(pos);
    const std::uint32_t weight = static_cast<std::uint32_t>((pos - index) * 256.0 + 0.5);
    taps[i].index = index;
    // The last sample is its own neighbour, so reads stay inside the source.
    taps[i].next = std::min(index + 1, srcSize - 1);
    taps[i].weight = std::min<std::uint32_t>(weight, 256);
  }
  return taps;
}

}  // namespace

// 300 gives 512, while 256 stays 256.
std::uint32_t RoundUpToPowerOfTwo(std::uint32_t v) {
  std::uint32_t p = 1;
  while (p < v) p <<= 1;
  return p;
}

std::uint32_t MipLevelCount(std::uint32_t width, std::uint32_t height) {
  std::uint32_t side = std::max(width, height);
  std::uint32_t levels = 1;
  while (side > 1) {
    side >>= 1;
    ++levels;
  }
  return levels;
}

PixelImage ResampleImage(const PixelImage& src, std::uint32_t width, std::uint32_t height) {
  assert(src.Width > 0 && src.Height > 0 && src.Pixels.size() == std::size_t(src.Width) * src.Height);
  PixelImage out;
  out.Width = width;
  out.Height = height;
  out.Pixels.resize(std::size_t(width) * height);
  const std::vector<Tap> cols = MakeTaps(src.Width, width);
  const std::vector<Tap> rows = MakeTaps(src.Height, height);
  for (std::uint32_t y = 0; y < height; ++y) {
    // Both pointers name the same row when the tap sits on the last source row.
    const std::uint32_t* upper = &src.Pixels[std::size_t(rows[y].index) * src.Width];
    const std::uint32_t* lower = &src.Pixels[std::size_t(rows[y].next) * src.Width];
    std::uint32_t* dst = &out.Pixels[std::size_t(y) * width];
    for (std::uint32_t x = 0; x < width; ++x) {
      const Tap& c = cols[x];
      const std::uint32_t top = Lerp(upper[c.index], upper[c.next], c.weight);
      const std::uint32_t bottom = Lerp(lower[c.index], lower[c.next], c.weight);
      dst[x] = Lerp(top, bottom, rows[y].weight);
    }
  }
  return out;
}

PixelImage HalveImage(const PixelImage& src) {
  // Sides that are powers of two are even unless they are 1, so each 2 * x + 1 below has a sample.
  assert(IsPowerOfTwo(src.Width) && IsPowerOfTwo(src.Height));
  PixelImage out;
  out.Width = std::max<std::uint32_t>(1, src.Width / 2);
  out.Height = std::max<std::uint32_t>(1, src.Height / 2);
  out.Pixels.resize(std::size_t(out.Width) * out.Height);
  const std::uint32_t* s = src.Pixels.data();
  std::uint32_t* d = out.Pixels.data();
  const std::size_t w = src.Width;
  // A side of 1 has no second row or column to read, so such images average pairs along the other
  // side: 8 x 1 becomes 4 x 1.
  if (src.Width > 1 && src.Height > 1) {
    for (std::uint32_t y = 0; y < out.Height; ++y) {
      const std::uint32_t* r0 = s + 2 * y * w;
      const std::uint32_t* r1 = r0 + w;
      for (std::uint32_t x = 0; x < out.Width; ++x)
        *d++ = Average4(r0[2 * x], r0[2 * x + 1], r1[2 * x], r1[2 * x + 1]);
    }
  } else if (src.Width > 1) {  // one row
    for (std::uint32_t x = 0; x < out.Width; ++x) *d++ = Average2(s[2 * x], s[2 * x + 1]);
  } else if (src.Height > 1) {  // one column
    // With a width of 1, consecutive values are consecutive rows, so no stride is needed.
    for (std::uint32_t y = 0; y < out.Height; ++y) *d++ = Average2(s[2 * y], s[2 * y + 1]);
  } else {
    *d = s[0] | Opaque;
  }
  return out;
}

// A 300 x 200 picture yields 512 x 256 first and 10 levels in all.
void BuildMipChain(PixelImage picture, std::vector<PixelImage>* levels) {
  levels->clear();
  const std::uint32_t width = RoundUpToPowerOfTwo(picture.Width);
  const std::uint32_t height = RoundUpToPowerOfTwo(picture.Height);
  levels->reserve(MipLevelCount(width, height));
  if (width != picture.Width || height != picture.Height) {
    levels->push_back(ResampleImage(picture, width, height));
  } else {
    // Without resampling no blend has set the top byte yet, so it is set here before the move.
    for (std::uint32_t& p : picture.Pixels) p |= Opaque;
    levels->push_back(std::move(picture));
  }
  while (levels->back().Width > 1 || levels->back().Height > 1) levels->push_back(HalveImage(levels->back()));
}
