#include <cmath>

#include "tools/mediagen/Painters.h"

Canvas PaintIcon(int size) {
  Canvas c(size, size, {0, 0, 0, 0});
  c.Paint([&](float x, float y) {
    float u = x / size - 0.45f, v = y / size - 0.5f;
    float body = (u * u) / 0.12f + (v * v) / 0.04f;
    Rgba p = MakeRgb(0.95f, 0.55f, 0.15f);
    p.a = body < 1.0f ? 1.0f : 0.0f;
    return p;
  });
  return c;
}
