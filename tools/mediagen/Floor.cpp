// The floor: pebbles on fine sand, wrapping seamlessly at the picture's edges
// (the floor repeats it every 24 units).
#include <algorithm>
#include <cmath>

#include "tools/mediagen/Noise.h"
#include "tools/mediagen/Painters.h"

namespace {

struct Pebble {
  float cx, cy;    // centre, pixels (may lie outside the picture: it wraps)
  float rx, ry;    // half axes
  float angle;
  Rgba colour;
  bool present;
};

Pebble PebbleOf(int i, int j, int cells, float cellPx, float presence, float size, std::uint32_t seed) {
  int wi = WrapCell(i, cells), wj = WrapCell(j, cells);
  Pebble p;
  // Pebbles gather in patches: the chance of one follows a broad, wrapping noise.
  float patch = FractalNoise(static_cast<float>(wi) * 4 / cells, static_cast<float>(wj) * 4 / cells, seed + 7, 2, 4);
  p.present = CellRandom(wi, wj, seed) < presence * (0.2f + 1.6f * SmoothStep(0.3f, 0.7f, patch));
  p.cx = (i + 0.2f + 0.6f * CellRandom(wi, wj, seed + 1)) * cellPx;
  p.cy = (j + 0.2f + 0.6f * CellRandom(wi, wj, seed + 2)) * cellPx;
  float r = cellPx * size * (0.6f + 0.4f * CellRandom(wi, wj, seed + 3));
  float squash = 0.6f + 0.4f * CellRandom(wi, wj, seed + 4);
  p.rx = r;
  p.ry = r * squash;
  p.angle = 6.2831853f * CellRandom(wi, wj, seed + 5);
  const Rgba stones[] = {MakeRgb(0.62f, 0.60f, 0.56f), MakeRgb(0.50f, 0.44f, 0.38f), MakeRgb(0.74f, 0.66f, 0.52f),
                         MakeRgb(0.40f, 0.40f, 0.42f), MakeRgb(0.80f, 0.76f, 0.70f), MakeRgb(0.58f, 0.46f, 0.34f)};
  p.colour = stones[HashCell(wi, wj, seed + 6) % 6];
  return p;
}

// Lays one grid of pebbles over the colour: each pebble a lit dome with a soft
// shadow below and to the right.
void LayPebbles(Rgba& c, float x, float y, int cells, float presence, float size, std::uint32_t seed) {
  const float cellPx = static_cast<float>(FloorSize) / cells;
  int ci = static_cast<int>(std::floor(x / cellPx)), cj = static_cast<int>(std::floor(y / cellPx));
  for (int j = cj - 1; j <= cj + 1; ++j)
    for (int i = ci - 1; i <= ci + 1; ++i) {
      Pebble p = PebbleOf(i, j, cells, cellPx, presence, size, seed);
      if (!p.present) continue;
      float ca = std::cos(p.angle), sa = std::sin(p.angle);
      auto shape = [&](float px, float py) {
        float dx = px - p.cx, dy = py - p.cy;
        float u = (dx * ca + dy * sa) / p.rx, v = (-dx * sa + dy * ca) / p.ry;
        return std::sqrt(u * u + v * v);
      };
      float shadow = shape(x - 0.18f * p.rx, y - 0.22f * p.rx);
      c = Scale(c, 1.0f - 0.25f * (1.0f - SmoothStep(0.8f, 1.3f, shadow)));
      float d = shape(x, y);
      if (d >= 1.05f) continue;
      // Dome shading: light from the upper left.
      float dx = (x - p.cx) / p.rx, dy = (y - p.cy) / p.rx;
      float nz = std::sqrt(std::max(0.0f, 1.0f - std::min(1.0f, d * d)));
      float light = 0.55f + 0.45f * (nz * 0.7f - 0.35f * dx - 0.45f * dy);
      float speckle = ValueNoise(x * 0.7f, y * 0.7f, seed + 9, 0);
      Rgba stone = Scale(p.colour, std::clamp(light, 0.3f, 1.2f) * (0.92f + 0.16f * speckle));
      float highlight = std::exp(-((dx + 0.35f) * (dx + 0.35f) + (dy + 0.4f) * (dy + 0.4f)) * 8.0f);
      stone = Mix(stone, MakeRgb(1, 1, 0.97f), 0.25f * highlight);
      c = Mix(c, stone, 1.0f - SmoothStep(0.92f, 1.02f, d));
    }
}

}  // namespace

Canvas PaintFloor() {
  Canvas c(FloorSize, FloorSize);
  const float s = static_cast<float>(FloorSize);
  c.Paint([&](float x, float y) {
    // Sand: broad drifts, finer ripples and grains, every layer periodic in the picture.
    float broad = FractalNoise(x / s * 4, y / s * 4, 201u, 3, 4);
    float grain = ValueNoise(x / s * 128, y / s * 128, 202u, 128);
    float ripple = FractalNoise(x / s * 16, y / s * 16, 203u, 2, 16);
    Rgba sand = Mix(MakeRgb(0.66f, 0.59f, 0.44f), MakeRgb(0.84f, 0.77f, 0.60f), broad);
    sand = Scale(sand, 0.88f + 0.14f * grain + 0.10f * (ripple - 0.5f));
    LayPebbles(sand, x, y, 8, 0.55f, 0.42f, 210u);
    LayPebbles(sand, x, y, 16, 0.35f, 0.40f, 220u);
    LayPebbles(sand, x, y, 32, 0.15f, 0.36f, 230u);
    return sand;
  });
  return c;
}
