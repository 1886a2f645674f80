#include <cmath>

#include "tools/mediagen/Painters.h"

Canvas PaintEyeGloss() {
  Canvas c(EyeGlossSize, EyeGlossSize);
  const float r = EyeGlossSize * 0.5f;
  c.Paint([&](float x, float y) {
    float u = (x - r) / r, v = (y - r) / r;
    float hx = u + 0.35f, hy = v + 0.35f;
    float spot = std::exp(-(hx * hx + hy * hy) * 12.0f);
    Rgba p = Mix(MakeRgb(0.2f, 0.35f, 0.3f), MakeRgb(1, 1, 1), spot);
    p.a = 0.35f + 0.65f * spot;
    return p;
  });
  return c;
}
