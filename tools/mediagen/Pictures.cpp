#include <cmath>

#include "tools/mediagen/Glyphs.h"
#include "tools/mediagen/Noise.h"
#include "tools/mediagen/Painters.h"

Canvas PaintPicture(int k) {
  const float hue = k / 9.0f;
  Canvas c(PictureSize, PictureSize);
  c.Paint([&](float x, float y) {
    float t = y / PictureSize;
    return Mix(FromHsv(hue, 0.5f, 0.95f), FromHsv(hue, 0.9f, 0.45f), t);
  });
  const float s = PictureSize;
  // The mark in the top-left quadrant shows orientation and mirroring.
  for (int y = 0; y < PictureSize; ++y)
    for (int x = 0; x < PictureSize; ++x) {
      float dx = x + 0.5f - s * 0.18f, dy = y + 0.5f - s * 0.18f;
      float d = std::sqrt(dx * dx + dy * dy);
      c.Blend(x, y, MakeRgb(1, 1, 1), 1.0f - SmoothStep(s * 0.06f - 1, s * 0.06f + 1, d));
    }
  DrawLetter(c, static_cast<char>('A' + k), s * 0.3f, s * 0.25f, s * 0.6f, MakeRgb(1, 1, 0.95f), {0.05f, 0.05f, 0.1f, 0.8f});
  return c;
}
