// Power-of-two rounding, resampling and the mip chain of the picture textures.
#include <gtest/gtest.h>

#include "app/ImageMip.h"

namespace {

PixelImage Solid(std::uint32_t w, std::uint32_t h, std::uint32_t colour) {
  PixelImage img;
  img.Width = w;
  img.Height = h;
  img.Pixels.assign(std::size_t(w) * h, colour);
  return img;
}

TEST(Mip, RoundingAndLevelCounts) {
  struct Case { std::uint32_t v, pow2; };
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 4}, Case{37, 64}, Case{64, 64},
                        Case{65, 128}, Case{8191, 8192}, Case{8192, 8192}, Case{0x80000000u, 0x80000000u}})
    EXPECT_EQ(RoundUpToPowerOfTwo(c.v), c.pow2) << c.v;
  struct Levels { std::uint32_t w, h, n; };
  for (const Levels& c : {Levels{1, 1, 1}, Levels{2, 1, 2}, Levels{1, 8, 4}, Levels{256, 256, 9},
                          Levels{64, 32, 7}, Levels{1024, 512, 11}})
    EXPECT_EQ(MipLevelCount(c.w, c.h), c.n) << c.w << "x" << c.h;
}

TEST(Mip, HalvingAveragesEachBlockWithRounding) {
  PixelImage img = Solid(2, 2, 0);
  img.Pixels = {0x00000000, 0x00FF0000, 0x0000FF00, 0x000000FF};  // black, red, green, blue
  PixelImage half = HalveImage(img);
  ASSERT_EQ(half.Width, 1u);
  ASSERT_EQ(half.Height, 1u);
  EXPECT_EQ(half.Pixels[0], 0xFF404040u);  // 255/4 = 63.75 rounds to 64 in every channel
  // A single row and a single column average pairs.
  PixelImage row = Solid(4, 1, 0);
  row.Pixels = {0x00FFFFFF, 0x00000000, 0x00020406, 0x00040200};
  PixelImage r = HalveImage(row);
  ASSERT_EQ(r.Width, 2u);
  ASSERT_EQ(r.Height, 1u);
  EXPECT_EQ(r.Pixels[0], 0xFF808080u);
  EXPECT_EQ(r.Pixels[1], 0xFF030303u);
  PixelImage col = row;
  col.Width = 1;
  col.Height = 4;
  EXPECT_EQ(HalveImage(col).Pixels, r.Pixels);
  // White stays white: no channel spills into its neighbour.
  EXPECT_EQ(HalveImage(Solid(4, 4, 0xFFFFFFFF)).Pixels, Solid(2, 2, 0xFFFFFFFF).Pixels);
}

TEST(Mip, ChainOfAnOddPictureReachesOnePixel) {
  std::vector<PixelImage> levels;
  BuildMipChain(Solid(37, 23, 0x00123456), &levels);
  const std::uint32_t sides[][2] = {{64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}};
  ASSERT_EQ(levels.size(), 7u);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(levels[i].Width, sides[i][0]);
    EXPECT_EQ(levels[i].Height, sides[i][1]);
    EXPECT_EQ(levels[i].Pixels, Solid(sides[i][0], sides[i][1], 0xFF123456).Pixels);
  }
}

TEST(Mip, PowerOfTwoPictureIsKeptAsItIs) {
  PixelImage img = Solid(4, 2, 0);
  for (std::uint32_t i = 0; i < 8; ++i) img.Pixels[i] = i * 0x00010203u;
  std::vector<PixelImage> levels;
  BuildMipChain(img, &levels);
  ASSERT_EQ(levels.size(), 3u);
  for (std::uint32_t i = 0; i < 8; ++i) EXPECT_EQ(levels[0].Pixels[i], 0xFF000000u | img.Pixels[i]);
}

TEST(Mip, ResamplingKeepsOrientationAndEdges) {
  // A 3 x 3 picture with a distinct corner, stretched to 4 x 4: the corners keep
  // their colours and stay where they were.
  PixelImage img = Solid(3, 3, 0x00000000);
  img.Pixels[0] = 0x00FF0000;  // top left red
  img.Pixels[8] = 0x000000FF;  // bottom right blue
  const PixelImage big = ResampleImage(img, 4, 4);
  ASSERT_EQ(big.Pixels.size(), 16u);
  EXPECT_GT((big.Pixels[0] >> 16) & 0xFF, 0x80u);
  EXPECT_EQ(big.Pixels[0] & 0xFF, 0u);
  EXPECT_GT(big.Pixels[15] & 0xFF, 0x80u);
  EXPECT_EQ((big.Pixels[15] >> 16) & 0xFF, 0u);
  EXPECT_EQ(big.Pixels[3], 0xFF000000u);
  EXPECT_EQ(big.Pixels[12], 0xFF000000u);
  EXPECT_EQ(ResampleImage(Solid(5, 3, 0x00ABCDEF), 8, 4).Pixels, Solid(8, 4, 0xFFABCDEF).Pixels);
}

}  // namespace
