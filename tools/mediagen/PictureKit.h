// Small helpers shared by the picture painters: colour ramps, soft shapes and
// layered ridge lines, all in picture units (0..1 across, 0 at the top).
#pragma once

#include <cmath>
#include <initializer_list>
#include <utility>

#include "tools/mediagen/Canvas.h"
#include "tools/mediagen/Noise.h"

struct RampStop {
  float at;
  Rgba colour;
};

// Colour at t along stops given in ascending order.
inline Rgba Ramp(std::initializer_list<RampStop> stops, float t) {
  const RampStop* prev = stops.begin();
  if (t <= prev->at) return prev->colour;
  for (const RampStop* s = stops.begin() + 1; s != stops.end(); ++s) {
    if (t <= s->at) return Mix(prev->colour, s->colour, (t - prev->at) / (s->at - prev->at));
    prev = s;
  }
  return prev->colour;
}

// Coverage of a soft-edged disc; edge is the blur width in picture units.
inline float Disc(float x, float y, float cx, float cy, float r, float edge) {
  float d = std::hypot(x - cx, y - cy);
  return 1.0f - SmoothStep(r - edge, r + edge, d);
}

// 1 below a ridge line (larger y), 0 above, with a soft edge.
inline float Below(float y, float ridge, float edge) { return SmoothStep(ridge - edge, ridge + edge, y); }

// A wandering line: value noise along x, -0.5..0.5 scaled by amplitude.
inline float Wander(float x, float frequency, std::uint32_t seed, int octaves = 4) {
  return FractalNoise(x * frequency, 0.5f + seed * 3.7f, seed, octaves) - 0.5f;
}

// Sharp mountain ridges from folded noise.
inline float Ridged(float x, float frequency, std::uint32_t seed) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int i = 0; i < 5; ++i) {
    float n = ValueNoise(x * frequency, 1.3f + i, seed + i, 0);
    sum += (1.0f - std::fabs(2.0f * n - 1.0f)) * weight;
    total += weight;
    frequency *= 2.1f;
    weight *= 0.5f;
  }
  return sum / total;
}

// Distance from (x, y) to the segment a-b; t gets the nearest point's place along it (0..1).
inline float SegmentDistance(float x, float y, float ax, float ay, float bx, float by, float& t) {
  float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  t = len2 > 0 ? Clamp01(((x - ax) * dx + (y - ay) * dy) / len2) : 0.0f;
  return std::hypot(ax + dx * t - x, ay + dy * t - y);
}

// 1 inside a soft-edged shape whose signed distance (negative inside) is d, blurred over edge.
inline float Inside(float d, float edge) { return 1.0f - SmoothStep(-edge, edge, d); }

// A light colour laid over c as light adds to light, weighted by t.
inline Rgba Glow(const Rgba& c, const Rgba& light, float t) {
  return {c.r + (1.0f - c.r) * light.r * t, c.g + (1.0f - c.g) * light.g * t, c.b + (1.0f - c.b) * light.b * t, c.a};
}

// A painter of one picture: the colour at (x, y) in picture units, px the size of
// one pixel in them.
using PictureFunction = Rgba (*)(float x, float y, float px);

// A square, opaque picture of the given side from its painter.
inline Canvas PaintOpaqueSquare(PictureFunction paint, int side) {
  Canvas c(side, side);
  const float px = 1.0f / static_cast<float>(side);
  c.Paint([&](float x, float y) {
    Rgba p = paint(x * px, y * px, px);
    p.a = 1.0f;
    return p;
  });
  return c;
}
