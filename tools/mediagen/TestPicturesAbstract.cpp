// Abstract paintings: circles and lines on violet, and flowing bands in magenta.
#include <algorithm>
#include <cmath>

#include "tools/mediagen/PictureKit.h"
#include "tools/mediagen/TestPictures.h"

// Builds two abstract pictures one texel at a time, blending shapes over a background so that
// later ones cover earlier ones. The circle picture lays banded rings, then lines, then a triangle
// over a violet ramp. The band picture turns a warped height into a palette index and puts an
// outlined sun on top. Most edges are softened over a width tied to px, which keeps them about a
// texel wide at different picture sizes.
Rgba PaintCircles(float x, float y, float px) {
  Rgba c = Ramp({{0.0f, MakeRgb(0.42f, 0.22f, 0.62f)}, {1.0f, MakeRgb(0.16f, 0.06f, 0.32f)}}, 0.5f * (x + y));
  c = Scale(c, 0.92f + 0.16f * FractalNoise(x * 25, y * 25, 101u, 3));  // canvas grain
  struct Ring {
    float cx, cy, r;
    Rgba inner, outer;
  };
  const Ring rings[] = {
      {0.70f, 0.34f, 0.26f, MakeRgb(0.78f, 0.62f, 0.95f), MakeRgb(0.36f, 0.14f, 0.60f)},
      {0.28f, 0.72f, 0.20f, MakeRgb(0.92f, 0.72f, 0.98f), MakeRgb(0.50f, 0.20f, 0.70f)},
      {0.82f, 0.80f, 0.12f, MakeRgb(0.98f, 0.85f, 0.35f), MakeRgb(0.62f, 0.28f, 0.78f)},
      {0.46f, 0.16f, 0.08f, MakeRgb(0.30f, 0.10f, 0.45f), MakeRgb(0.85f, 0.55f, 0.92f)},
  };
  for (const Ring& r : rings) {
    float d = std::hypot(x - r.cx, y - r.cy);
    if (d > r.r + px) continue;
    // Five concentric bands with a darker seam between neighbours.
    float position = d / r.r * 5.0f;
    // In the ring of radius 0.26, a distance of 0.13 gives position 2.5, band 2 and a mix of 0.5.
    // On the soft rim position reaches 5 and would give 1.25, hence the clamp.
    float bands = std::floor(position) / 4.0f;
    Rgba band = Mix(r.inner, r.outer, std::min(bands, 1.0f));
    float f = position - std::floor(position);
    // Multiplying by the band width turns f back into picture distance, so seams are equally thin
    // in large and small rings.
    float seam = 1.0f - SmoothStep(0.0f, 1.5f * px, std::min(f, 1.0f - f) * r.r / 5.0f);
    band = Scale(band, 1.0f - 0.35f * seam);
    c = Mix(c, band, 1.0f - SmoothStep(r.r - px, r.r + px, d));
  }
  // Straight black lines and a dark triangle.
  auto line = [&](float ax, float ay, float bx, float by, float w) {
    // Clamping t keeps the nearest point on the segment and rounds its ends. The two ends must
    // differ, or this divides by zero.
    float dx = bx - ax, dy = by - ay, t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    float d = std::hypot(ax + dx * t - x, ay + dy * t - y);
    c = Mix(c, MakeRgb(0.06f, 0.02f, 0.10f), 1.0f - SmoothStep(w - px, w + px, d));
  };
  line(0.05f, 0.95f, 0.95f, 0.08f, 0.006f);
  line(0.10f, 0.40f, 0.90f, 0.62f, 0.003f);
  line(0.55f, 0.05f, 0.62f, 0.95f, 0.004f);
  float tri = (y > 0.50f && y < 0.66f && std::fabs(x - 0.56f) < (y - 0.50f) * 0.6f) ? 1.0f : 0.0f;
  c = Mix(c, MakeRgb(0.20f, 0.04f, 0.30f), tri);
  return c;
}

Rgba PaintWaveBands(float x, float y, float px) {
  // Bands follow a flowing field; their colour cycles through the magentas.
  float flow = y + 0.08f * std::sin(x * 6.0f + 1.0f) + 0.05f * std::sin(x * 13.0f - y * 4.0f) + 0.06f * Wander(x, 2.0f, 111u);
  float band = flow * 9.0f;
  int index = static_cast<int>(std::floor(band));
  float f = band - index;
  const Rgba palette[] = {MakeRgb(0.95f, 0.42f, 0.72f), MakeRgb(0.74f, 0.08f, 0.48f), MakeRgb(0.36f, 0.04f, 0.26f),
                          MakeRgb(1.0f, 0.78f, 0.90f), MakeRgb(0.86f, 0.22f, 0.60f)};
  // Near the top the index can be negative and % keeps the sign, so -1 needs the added 5 to reach
  // entry 4.
  Rgba c = palette[((index % 5) + 5) % 5];
  Rgba next = palette[(((index + 1) % 5) + 5) % 5];
  float edgeWidth = 9.0f * px * 1.5f;
  // The blend completes at f = 1, just where the next band starts in that colour, so no step
  // shows.
  c = Mix(c, next, SmoothStep(1.0f - edgeWidth, 1.0f, f));
  c = Scale(c, 0.9f + 0.15f * std::sin(f * 3.14159f));  // each band rounded like a brush stroke
  // A pale sun outlined in deep plum.
  float d = std::hypot(x - 0.72f, y - 0.30f);
  c = Mix(c, MakeRgb(1.0f, 0.88f, 0.94f), 1.0f - SmoothStep(0.14f - px, 0.14f + px, d));
  c = Mix(c, MakeRgb(0.30f, 0.02f, 0.20f), 1.0f - SmoothStep(0.006f - px, 0.006f + px, std::fabs(d - 0.145f)));
  return c;
}
