// Seascapes: a red sunset over the sea, a lagoon seen under water and the sea
// under a full moon.
#include <algorithm>
#include <cmath>

#include "tools/mediagen/PictureKit.h"
#include "tools/mediagen/TestPictures.h"

// Paints two seascapes split at a horizon and one underwater scene. In the sunset and the moonlit
// sea, the sky branch draws its objects back to front and returns early; the water branch then
// works from the depth below the horizon, adding waves and a glittering path centred on the sun's
// or moon's x. The lagoon has no such split and layers light, sand, weed, fish and bubbles in that
// order.
Rgba PaintSunsetSea(float x, float y, float px) {
  // The sun reaches down to 0.63, just past the horizon at 0.62; since only the sky branch draws
  // it, the sea cuts off its lower rim.
  const float horizon = 0.62f, sunX = 0.62f, sunY = 0.53f, sunR = 0.10f;
  if (y < horizon) {
    Rgba c = Ramp({{0.0f, MakeRgb(0.30f, 0.02f, 0.07f)},
                   {0.3f, MakeRgb(0.66f, 0.06f, 0.06f)},
                   {0.62f, MakeRgb(0.98f, 0.36f, 0.12f)}},
                  y);
    float glow = std::exp(-(std::pow(x - sunX, 2.0f) + std::pow((y - sunY) * 1.5f, 2.0f)) / 0.03f);
    c = Mix(c, MakeRgb(1.0f, 0.55f, 0.25f), glow * 0.6f);
    // Long cloud streaks, dark against the sky with glowing undersides.
    float streak = FractalNoise(x * 2.5f, y * 22.0f, 51u, 4);
    float band = SmoothStep(0.52f, 0.66f, streak) * SmoothStep(0.12f, 0.22f, y) * (1.0f - SmoothStep(0.48f, 0.56f, y));
    // The same noise read 0.006 higher is the streak pattern moved down, so the difference is
    // positive just beneath a streak. Seed and scales must match the streak's. Negative values are
    // clamped when blended.
    float under = SmoothStep(0.52f, 0.66f, FractalNoise(x * 2.5f, (y - 0.006f) * 22.0f, 51u, 4)) - band;
    c = Mix(c, MakeRgb(0.32f, 0.04f, 0.10f), band * 0.85f);
    c = Mix(c, MakeRgb(1.0f, 0.50f, 0.30f), std::max(0.0f, under) * 0.7f);
    c = Mix(c, MakeRgb(1.0f, 0.86f, 0.55f), Disc(x, y, sunX, sunY, sunR, px));
    // A dark headland on the left of the horizon.
    float land = horizon - 0.07f * (1.0f - SmoothStep(0.05f, 0.32f, x)) - 0.02f * Wander(x, 12.0f, 52u);
    c = Mix(c, MakeRgb(0.12f, 0.01f, 0.04f), Below(y, land, px) * (1.0f - SmoothStep(0.30f, 0.36f, x)));
    return c;
  }
  float depth = y - horizon;
  // The last stop is the depth at the bottom edge, 1 - 0.62 = 0.38, so moving the horizon means
  // changing it too.
  Rgba c = Ramp({{0.0f, MakeRgb(0.55f, 0.08f, 0.08f)}, {0.38f, MakeRgb(0.16f, 0.01f, 0.04f)}}, depth);
  // Waves: horizontal ripples that widen toward the viewer.
  float waves = std::sin(depth * depth * 900.0f + 6.0f * Wander(x, 8.0f, 53u) + 20.0f * x * depth);
  c = Scale(c, 0.88f + 0.14f * waves);
  // The sun's path: a glittering column under the sun.
  float width = 0.05f + 0.35f * depth;
  float path = std::exp(-std::pow((x - sunX) / width, 2.0f));
  // The depth term climbs fast at first and then flattens, so sparkles are thin near the horizon
  // and taller toward the viewer.
  float glitter = SmoothStep(0.55f, 0.8f, FractalNoise(x * 60.0f, depth * 300.0f / (0.2f + depth), 54u, 2));
  c = Mix(c, MakeRgb(1.0f, 0.72f, 0.40f), path * glitter * (1.0f - 0.6f * SmoothStep(0.0f, 0.38f, depth)));
  return c;
}

Rgba PaintLagoon(float x, float y, float px) {
  Rgba c = Ramp({{0.0f, MakeRgb(0.40f, 0.88f, 0.80f)}, {0.55f, MakeRgb(0.06f, 0.52f, 0.52f)}, {1.0f, MakeRgb(0.02f, 0.28f, 0.32f)}}, y);
  // Sun rays slanting down from the surface.
  float ray = FractalNoise((x - 0.35f * y) * 9.0f, 0.5f, 71u, 3);
  c = Mix(c, MakeRgb(0.75f, 1.0f, 0.92f), SmoothStep(0.55f, 0.85f, ray) * 0.45f * (1.0f - SmoothStep(0.1f, 0.85f, y)));
  // The rippled surface seen from below.
  float surface = SmoothStep(0.6f, 0.8f, FractalNoise(x * 14.0f, y * 50.0f, 72u, 2)) * (1.0f - SmoothStep(0.0f, 0.06f, y));
  c = Mix(c, MakeRgb(0.85f, 1.0f, 0.95f), surface * 0.6f);
  // A sandy bottom with caustic light.
  float bottom = 0.82f + 0.04f * Wander(x, 3.0f, 73u);
  float caustic = 1.0f - std::fabs(2.0f * FractalNoise(x * 18.0f, y * 30.0f, 74u, 2) - 1.0f);
  // The fourth power thins the folded noise into narrow bright lines: a value of 0.8 drops to
  // about 0.41, while 1 stays 1.
  Rgba sand = Scale(MakeRgb(0.55f, 0.68f, 0.58f), 0.8f + 0.35f * std::pow(caustic, 4.0f));
  c = Mix(c, sand, Below(y, bottom, px));
  // Swaying weed.
  for (int k = 0; k < 7; ++k) {
    float root = 0.06f + 0.14f * k + 0.04f * CellRandom(k, 0, 75u);
    float height = 0.25f + 0.3f * CellRandom(k, 1, 75u);
    // Runs from 0 at the root to 1 at the tip. The root lies 0.02 below the sand's edge, so no gap
    // opens under the blade.
    float t = (bottom + 0.02f - y) / height;
    if (t < 0.0f || t > 1.0f) continue;
    // Multiplying the sway by t holds the root still and lets the tip move up to 0.04.
    float cx = root + 0.04f * std::sin(t * 5.0f + k) * t;
    float half = 0.012f * (1.0f - 0.7f * t);
    float blade = 1.0f - SmoothStep(half - px, half + px, std::fabs(x - cx));
    c = Mix(c, Scale(MakeRgb(0.10f, 0.42f, 0.30f), 0.8f + 0.3f * t), blade);
  }
  // A small school of fish.
  const float fish[][3] = {{0.30f, 0.36f, 0.040f}, {0.42f, 0.30f, 0.032f}, {0.40f, 0.44f, 0.036f},
                           {0.53f, 0.37f, 0.030f}, {0.84f, 0.56f, 0.045f}};
  for (const auto& f : fish) {
    // In units of the fish's size, the body is an ellipse reaching 2 sideways and 1 up and down.
    // For the first fish it spans x from 0.22 to 0.38.
    float dx = (x - f[0]) / f[2], dy = (y - f[1]) / f[2];
    float body = 1.0f - SmoothStep(1.0f - 2.0f * px / f[2], 1.0f + 2.0f * px / f[2], dx * dx / 4.0f + dy * dy);
    // The tail starts at 1.6, inside the body's end at 2, so the two join. Their maximum is used
    // so that the overlap is not darkened twice.
    float tail = (dx > 1.6f && dx < 2.6f && std::fabs(dy) < (dx - 1.6f) * 0.8f) ? 1.0f : 0.0f;
    c = Mix(c, MakeRgb(0.03f, 0.22f, 0.26f), std::max(body, tail) * 0.9f);
  }
  // Rising bubbles.
  for (int k = 0; k < 12; ++k) {
    float bx = 0.12f + 0.06f * std::sin(k * 2.3f) + (k % 3) * 0.01f, by = 0.15f + 0.06f * k;
    // Subtracting the inner disc leaves a ring; the outer radius must stay above 0.004 or the
    // weight turns negative.
    c = Mix(c, MakeRgb(0.85f, 1.0f, 0.98f), 0.6f * (Disc(x, y, bx, by, 0.008f + 0.002f * (k % 3), px) - Disc(x, y, bx, by, 0.004f, px)));
  }
  return c;
}

Rgba PaintMoonlitSea(float x, float y, float px) {
  const float horizon = 0.66f, moonX = 0.82f, moonY = 0.22f, moonR = 0.07f;
  if (y < horizon) {
    Rgba c = Ramp({{0.0f, MakeRgb(0.02f, 0.03f, 0.16f)}, {0.66f, MakeRgb(0.12f, 0.15f, 0.52f)}}, y);
    float halo = std::exp(-(std::pow(x - moonX, 2.0f) + std::pow(y - moonY, 2.0f)) / 0.02f);
    c = Mix(c, MakeRgb(0.50f, 0.52f, 0.88f), halo * 0.5f);
    // Stars: one per cell at most, twinkling in size.
    const float cell = 0.03f;
    int i = static_cast<int>(x / cell), j = static_cast<int>(y / cell);
    if (CellRandom(i, j, 81u) < 0.45f) {
      float sx = (i + CellRandom(i, j, 82u)) * cell, sy = (j + CellRandom(i, j, 83u)) * cell;
      // The radius is a multiple of px, so stars remain points whatever the picture size.
      float r = px * (0.5f + 1.2f * CellRandom(i, j, 84u));
      c = Mix(c, MakeRgb(0.9f, 0.92f, 1.0f), Disc(x, y, sx, sy, r, px) * (1.0f - halo) * (1.0f - SmoothStep(0.4f, 0.65f, y)));
    }
    float moon = Disc(x, y, moonX, moonY, moonR, px);
    float craters = FractalNoise(x * 40.0f, y * 40.0f, 85u, 3);
    c = Mix(c, Scale(MakeRgb(0.96f, 0.95f, 0.86f), 0.82f + 0.22f * craters), moon);
    // A sailing boat on the horizon.
    float top = horizon - 0.08f;
    float sail = (y > top && x > 0.18f && x < 0.18f + (y - top) * 0.55f) ? 1.0f : 0.0f;
    // The hull narrows downward, from a half width of 0.05 at its top to 0.032 at the waterline.
    float hull = (y > horizon - 0.012f && std::fabs(x - 0.205f) < 0.05f - (y - horizon + 0.012f) * 1.5f) ? 1.0f : 0.0f;
    c = Mix(c, MakeRgb(0.01f, 0.02f, 0.07f), std::max(sail, hull));
    // Thin clouds drifting past the moon.
    float cloud = SmoothStep(0.55f, 0.75f, FractalNoise(x * 3.0f, y * 14.0f, 86u, 4)) * (1.0f - SmoothStep(0.35f, 0.55f, y));
    // Blended after the moon so the clouds pass in front of it. They fade out by y = 0.55, above
    // the sail's tip at 0.58.
    c = Mix(c, MakeRgb(0.27f, 0.28f, 0.55f), cloud * 0.6f);
    return c;
  }
  float depth = y - horizon;
  // As in the sunset, the last stop equals the depth at the bottom edge, here 1 - 0.66 = 0.34.
  Rgba c = Ramp({{0.0f, MakeRgb(0.08f, 0.10f, 0.42f)}, {0.34f, MakeRgb(0.01f, 0.02f, 0.14f)}}, depth);
  float waves = std::sin(depth * depth * 1000.0f + 5.0f * Wander(x, 9.0f, 87u) + 16.0f * x * depth);
  c = Scale(c, 0.85f + 0.18f * waves);
  // Narrower than the sun's path: 0.03 at the horizon and 0.115 at the bottom edge.
  float width = 0.03f + 0.25f * depth;
  float path = std::exp(-std::pow((x - moonX) / width, 2.0f));
  float glitter = SmoothStep(0.55f, 0.78f, FractalNoise(x * 70.0f, depth * 320.0f / (0.2f + depth), 88u, 2));
  c = Mix(c, MakeRgb(0.85f, 0.90f, 1.0f), path * glitter * 0.9f);
  return c;
}
