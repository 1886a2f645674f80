// The program icon: a golden fish in profile on a clear background, drawn from
// one outline at every size with 4x4 samples per pixel.
#include <cmath>

#include "tools/mediagen/Painters.h"

namespace {

// Colour and coverage of the fish at (u, v) in icon units (0..1, v down).
Rgba IconFish(float u, float v) {
  float x = u - 0.44f, y = v - 0.52f;  // the body's centre; head to the left
  float body = (x * x) / (0.34f * 0.34f) + (y * y) / (0.20f * 0.20f);
  bool inTail = x > 0.24f && x < 0.47f && std::fabs(y) < 0.04f + (x - 0.24f) * 1.1f &&
                !(x > 0.40f && std::fabs(y) < (x - 0.40f) * 1.6f);  // a forked tail
  bool inDorsal = y < -0.12f && y > -0.30f && x > -0.12f && x < 0.16f && (y + 0.30f) > (x + 0.12f) * 0.45f;
  Rgba outline = {0.25f, 0.12f, 0.04f, 1};
  if (body < 1.0f) {
    Rgba c = y < 0.02f ? Rgba{0.96f, 0.58f, 0.12f, 1} : Rgba{1.0f, 0.86f, 0.50f, 1};
    if (body > 0.78f) c = outline;
    float eye = std::hypot(x + 0.16f, y + 0.04f);
    if (eye < 0.045f) {
      c = {0.05f, 0.05f, 0.08f, 1};
    } else if (eye < 0.075f) {
      c = {1, 1, 1, 1};
    }
    // The gill line.
    if (std::fabs(std::hypot(x + 0.30f, y) - 0.24f) < 0.025f && body < 0.78f) c = {0.80f, 0.40f, 0.08f, 1};
    return c;
  }
  if (inTail || inDorsal) return {0.90f, 0.42f, 0.08f, 1};
  return {0, 0, 0, 0};
}

}  // namespace

Canvas PaintIcon(int size) {
  Canvas c(size, size, {0, 0, 0, 0});
  c.Paint([&](float x, float y) {
    float r = 0, g = 0, b = 0, a = 0;
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) {
        Rgba s = IconFish((x - 0.5f + (i + 0.5f) / 4) / size, (y - 0.5f + (j + 0.5f) / 4) / size);
        r += s.r * s.a;
        g += s.g * s.a;
        b += s.b * s.a;
        a += s.a;
      }
    // Colour un-premultiplied so half-covered edge pixels keep the fish's colour.
    return a > 0 ? Rgba{r / a, g / a, b / a, a / 16} : Rgba{0, 0, 0, 0};
  });
  return c;
}
