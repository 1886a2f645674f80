#include "tools/mediagen/TestPictures.h"

#include <cmath>

#include "tools/mediagen/Glyphs.h"
#include "tools/mediagen/Painters.h"
#include "tools/mediagen/PictureKit.h"

namespace {

constexpr PictureFunction TestPictureFunctions[PictureCount] = {
    PaintSunsetSea, PaintDunes, PaintMeadow, PaintForestRidges, PaintLagoon,
    PaintMountainLake, PaintMoonlitSea, PaintCircles, PaintWaveBands};

}  // namespace

Canvas PaintTestPicture(int k) {
  Canvas c = PaintOpaqueSquare(TestPictureFunctions[k], TestPictureSize);
  const float s = static_cast<float>(TestPictureSize);
  // The mark in the top-left quadrant tells the picture's orientation and a mirror
  // image apart: a white disc in a dark ring with a dark centre.
  const float mx = 0.15f * s, my = 0.15f * s, r = 0.055f * s;
  for (int y = 0; y < TestPictureSize; ++y)
    for (int x = 0; x < TestPictureSize; ++x) {
      float d = std::hypot(x + 0.5f - mx, y + 0.5f - my);
      c.Blend(x, y, MakeRgb(0.05f, 0.05f, 0.08f), 1.0f - SmoothStep(r + 1.0f, r + 2.5f, d));
      c.Blend(x, y, MakeRgb(1.0f, 1.0f, 0.96f), 1.0f - SmoothStep(r - 1.0f, r, d));
      c.Blend(x, y, MakeRgb(0.05f, 0.05f, 0.08f), 1.0f - SmoothStep(r * 0.3f - 1.0f, r * 0.3f, d));
    }
  DrawLetter(c, static_cast<char>('A' + k), s * 0.30f, s * 0.28f, s * 0.56f, {1.0f, 1.0f, 0.96f, 0.92f},
             {0.04f, 0.04f, 0.07f, 0.75f});
  return c;
}
