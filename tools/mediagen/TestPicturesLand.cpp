// Landscape pictures: desert dunes, a meadow with a tree, forest ridges and a
// mountain lake.
#include <algorithm>
#include <cmath>

#include "tools/mediagen/PictureKit.h"
#include "tools/mediagen/TestPictures.h"

// Paints four landscapes by stacking layers from the far background to the front. A layer's edge
// is a curve in x; comparing it with y gives a coverage that blends the layer over the colour so
// far. Since y grows downward, subtracting from an edge raises it. The mountain lake shares one
// scene function between its two halves: above the shore it is sampled directly, below it at a
// mirrored height, so a change to the mountains also changes their reflection.
Rgba PaintDunes(float x, float y, float px) {
  Rgba c = Ramp({{0.0f, MakeRgb(0.96f, 0.66f, 0.32f)}, {0.45f, MakeRgb(1.0f, 0.84f, 0.56f)}}, y);
  float glow = std::exp(-(std::pow(x - 0.78f, 2.0f) + std::pow(y - 0.2f, 2.0f)) / 0.01f);
  c = Mix(c, MakeRgb(1.0f, 0.97f, 0.85f), glow);
  c = Mix(c, MakeRgb(1.0f, 0.98f, 0.9f), Disc(x, y, 0.78f, 0.2f, 0.045f, px));
  // Dune layers from the back to the front, each lit from the right.
  const float bases[] = {0.46f, 0.55f, 0.66f, 0.80f};
  const Rgba lit[] = {MakeRgb(0.95f, 0.66f, 0.38f), MakeRgb(0.94f, 0.58f, 0.28f), MakeRgb(0.92f, 0.52f, 0.20f),
                      MakeRgb(0.90f, 0.47f, 0.15f)};
  for (int k = 0; k < 4; ++k) {
    // A function rather than a value, because the slope below needs the same curve at two
    // neighbouring positions.
    auto ridge = [&](float u) {
      return bases[k] + 0.06f * std::sin(u * (5.0f + k) + k * 1.7f) + 0.09f * Wander(u, 2.5f + k, 10u + k, 3);
    };
    float r = ridge(x);
    float cover = Below(y, r, px);
    if (cover <= 0.0f) continue;
    float slope = (ridge(x + 0.01f) - ridge(x - 0.01f)) / 0.02f;
    // Level sand gets 0.72. Slopes above about 0.41 stop at 0.35 and slopes below about -0.37 at
    // 1.05, so steep crests neither go black nor burn out.
    float light = std::clamp(0.72f - 0.9f * slope, 0.35f, 1.05f);
    Rgba sand = Scale(lit[k], light * (1.0f - 0.25f * SmoothStep(0.0f, 0.25f, y - r)));
    // Measuring from the crest makes the ripples run parallel to it, about 0.015 apart (2 pi /
    // 420).
    float ripples = 0.5f + 0.5f * std::sin((y - r) * 420.0f + 14.0f * Wander(x, 9.0f, 20u + k, 2));
    sand = Scale(sand, 0.97f + 0.04f * ripples * SmoothStep(0.0f, 0.02f, y - r));
    // The haze share falls from 0.35 on the rearmost layer to 0 on the front one.
    sand = Mix(sand, MakeRgb(1.0f, 0.84f, 0.56f), 0.35f * (3 - k) / 3.0f);  // haze on the far dunes
    c = Mix(c, sand, cover);
  }
  return c;
}

Rgba PaintMeadow(float x, float y, float px) {
  Rgba c = Ramp({{0.0f, MakeRgb(0.80f, 0.90f, 0.62f)}, {0.5f, MakeRgb(0.97f, 0.98f, 0.80f)}}, y);
  // Soft clouds.
  float cloud = SmoothStep(0.55f, 0.75f, FractalNoise(x * 4.0f, y * 9.0f, 91u, 4)) * (1.0f - SmoothStep(0.2f, 0.42f, y));
  c = Mix(c, MakeRgb(1.0f, 1.0f, 0.93f), cloud * 0.8f);
  float far = 0.50f + 0.05f * std::sin(x * 4.0f + 1.0f) + 0.04f * Wander(x, 3.0f, 3u);
  Rgba farHill = Mix(MakeRgb(0.62f, 0.72f, 0.32f), MakeRgb(0.80f, 0.86f, 0.55f), 0.4f);
  c = Mix(c, Scale(farHill, 0.92f + 0.12f * FractalNoise(x * 20, y * 20, 5u, 3)), Below(y, far, px));
  float near = 0.62f + 0.07f * std::sin(x * 3.0f + 2.2f) + 0.03f * Wander(x, 5.0f, 4u);
  // Held at zero above the hill's edge, where the soft edge still blends in a little grass.
  float depth = std::max(0.0f, y - near);
  Rgba grass = Mix(MakeRgb(0.66f, 0.80f, 0.16f), MakeRgb(0.40f, 0.58f, 0.06f), SmoothStep(0.0f, 0.35f, depth));
  float blades = FractalNoise(x * 90.0f, y * 22.0f, 6u, 2);
  grass = Scale(grass, 0.85f + 0.3f * blades);
  // Yellow flowers, bigger near the front.
  const float cell = 0.022f;
  // A flower can sit anywhere in its cell and reach over the border, so the neighbouring cells are
  // searched too. One cell each way is enough: even a drop of 1 below the edge gives a radius of
  // 0.014, less than the cell's 0.022.
  int ci = static_cast<int>(x / cell), cj = static_cast<int>(y / cell);
  for (int i = ci - 1; i <= ci + 1; ++i)
    for (int j = cj - 1; j <= cj + 1; ++j) {
      if (CellRandom(i, j, 9u) > 0.3f) continue;
      float fx = (i + CellRandom(i, j, 7u)) * cell, fy = (j + CellRandom(i, j, 8u)) * cell;
      float r = 0.002f + 0.012f * std::max(0.0f, fy - near);
      // Flowers are absent within 0.02 of the hill's edge and reach full strength at 0.06.
      grass = Mix(grass, MakeRgb(1.0f, 0.92f, 0.25f), Disc(x, y, fx, fy, r, px) * SmoothStep(0.02f, 0.06f, fy - near));
    }
  c = Mix(c, grass, Below(y, near, px));
  // The tree on the near hill.
  const float tx = 0.72f, ground = 0.62f + 0.07f * std::sin(tx * 3.0f + 2.2f) + 0.03f * Wander(tx, 5.0f, 4u);
  float trunk = (1.0f - SmoothStep(0.012f - px, 0.012f + px, std::fabs(x - tx - 0.01f * (ground - y)))) *
                Below(y, ground - 0.2f, px) * (1.0f - Below(y, ground + 0.01f, px));
  c = Mix(c, MakeRgb(0.30f, 0.20f, 0.10f), trunk);
  float crown = 0.0f;
  const float blobs[][3] = {{0.72f, 0.33f, 0.10f}, {0.64f, 0.38f, 0.08f}, {0.80f, 0.38f, 0.085f},
                            {0.70f, 0.42f, 0.09f}, {0.77f, 0.29f, 0.07f}};
  for (const auto& b : blobs) {
    float wobble = 0.012f * (FractalNoise(x * 40, y * 40, 12u, 2) - 0.5f);
    // Taking the maximum joins overlapping blobs into one crown; a sum could exceed full coverage.
    crown = std::max(crown, Disc(x, y, b[0], b[1], b[2] + wobble, px));
  }
  float shade = SmoothStep(0.25f, 0.48f, y) * 0.5f + 0.5f * FractalNoise(x * 35, y * 35, 13u, 3);
  Rgba leaves = Mix(MakeRgb(0.42f, 0.58f, 0.10f), MakeRgb(0.16f, 0.30f, 0.04f), shade);
  c = Mix(c, leaves, crown);
  return c;
}

Rgba PaintForestRidges(float x, float y, float px) {
  Rgba c = Ramp({{0.0f, MakeRgb(0.70f, 0.86f, 0.72f)}, {0.6f, MakeRgb(0.90f, 0.96f, 0.88f)}}, y);
  for (int k = 0; k < 6; ++k) {
    float base = 0.34f + 0.11f * k;
    float ridge = base + 0.10f * Wander(x, 1.6f + 0.4f * k, 40u + k) + 0.03f * std::sin(x * 7 + k);
    // Pine tops along the ridge: a row of narrow spikes.
    float spacing = 0.012f + 0.005f * k;
    int i = static_cast<int>(std::floor(x / spacing));
    float f = x / spacing - i;
    float height = (0.015f + 0.01f * k) * (0.5f + CellRandom(i, k, 41u));
    // A triangle over the tree's width: zero at f = 0 and 1, full height at 0.5. Neighbouring
    // trees of different random heights therefore meet on the ridge without a jump.
    float spike = height * (1.0f - std::fabs(2.0f * f - 1.0f));
    float top = ridge - spike;
    float cover = Below(y, top, px);
    if (cover <= 0.0f) continue;
    float t = k / 5.0f;
    Rgba tree = Mix(MakeRgb(0.52f, 0.72f, 0.56f), MakeRgb(0.04f, 0.26f, 0.09f), t);
    tree = Scale(tree, 0.9f + 0.15f * FractalNoise(x * 60, y * 60, 42u + k, 2));
    // Mist gathers in the valley under each ridge.
    tree = Mix(tree, MakeRgb(0.85f, 0.94f, 0.86f), 0.35f * SmoothStep(0.02f, 0.12f, y - ridge) * (1.0f - t));
    c = Mix(c, tree, cover);
  }
  return c;
}

namespace {

// Height of the range above the shore: three peaks with ragged crests.
float MountainHeight(float x) {
  // Each row holds a peak's centre, its height and how fast it falls off sideways. At x = 0.50 the
  // first gives 0.40 - 0.20 * 1.1 = 0.18, and the largest value wins.
  const float peaks[][3] = {{0.30f, 0.40f, 1.1f}, {0.74f, 0.33f, 0.9f}, {0.02f, 0.22f, 0.8f}, {0.98f, 0.20f, 0.7f}};
  float h = 0.04f;
  for (const auto& p : peaks) h = std::max(h, p[1] - std::fabs(x - p[0]) * p[2]);
  return h + 0.06f * (Ridged(x, 7.0f, 62u) - 0.5f);
}

// The mountain scene above the lake, sampled again upside down for the reflection.
Rgba MountainSky(float x, float y, float px) {
  Rgba c = Ramp({{0.0f, MakeRgb(0.14f, 0.50f, 0.80f)}, {0.66f, MakeRgb(0.62f, 0.86f, 0.95f)}}, y);
  float cloud = SmoothStep(0.5f, 0.72f, FractalNoise(x * 3.0f, y * 8.0f, 61u, 5)) * (1.0f - SmoothStep(0.25f, 0.45f, y));
  c = Mix(c, MakeRgb(0.97f, 0.98f, 1.0f), cloud);
  float ridge = 0.64f - MountainHeight(x);
  float cover = Below(y, ridge, px);
  if (cover > 0.0f) {
    // Faces lit from the left: the ridge's own slope near the crest, gullies and
    // buttresses from folded noise further down.
    float slope = (MountainHeight(x - 0.004f) - MountainHeight(x + 0.004f)) / 0.008f;
    float below = y - ridge;
    // Folding the noise puts a sharp crest where it crosses 0.5: 0.5 gives 1, while 0 and 1 both
    // give 0.
    float gully = 1.0f - std::fabs(2.0f * FractalNoise(x * 9.0f + y * 3.0f, y * 5.0f, 63u, 4) - 1.0f);
    float light = 0.8f + 0.45f * slope * (1.0f - SmoothStep(0.0f, 0.12f, below)) + 0.45f * (gully - 0.5f);
    light = std::clamp(light, 0.35f, 1.15f);
    float grain = FractalNoise(x * 40.0f, y * 40.0f, 67u, 3);
    Rgba rock = Scale(MakeRgb(0.34f, 0.46f, 0.54f), light * (0.9f + 0.2f * grain));
    float snowLine = 0.42f + 0.04f * Wander(x, 5.0f, 64u) + 0.08f * (gully - 0.5f);
    // Snow needs both height and light: it ends around the snow line and leaves faces with light
    // below 0.45 bare.
    float snow = (1.0f - SmoothStep(snowLine - 0.015f, snowLine + 0.015f, y)) * SmoothStep(0.45f, 0.6f, light);
    rock = Mix(rock, Scale(MakeRgb(0.94f, 0.97f, 1.0f), std::min(1.0f, 0.75f + 0.3f * light)), snow);
    rock = Mix(rock, MakeRgb(0.62f, 0.84f, 0.94f), 0.25f * SmoothStep(0.1f, 0.3f, below));  // haze at the foot
    // Dark pines along the shore.
    float shore = 0.66f - 0.02f * (1.0f - std::fabs(std::fmod(x * 70.0f, 2.0f) - 1.0f)) * (0.6f + CellRandom(static_cast<int>(x * 35), 0, 65u));
    rock = Mix(rock, MakeRgb(0.05f, 0.16f, 0.18f), Below(y, shore, px));
    c = Mix(c, rock, cover);
  }
  return c;
}

}  // namespace

Rgba PaintMountainLake(float x, float y, float px) {
  const float shoreY = 0.68f;
  if (y < shoreY) return MountainSky(x, y, px);
  // The lake mirrors the scene, broken by ripples, and deepens toward the front.
  float depth = y - shoreY;
  // Dividing by a term that grows with depth spreads the waves out toward the front.
  float ripple = 0.004f * std::sin(y * 400.0f / (0.3f + depth)) + 0.006f * (FractalNoise(x * 8, y * 80, 66u, 2) - 0.5f);
  // The waterline samples y = 0.66 and the bottom edge 0.68 - 0.448 - 0.02 = 0.212. The factor 1.4
  // squeezes the reflection vertically, and the ripple shifts it sideways only.
  Rgba m = MountainSky(x + ripple, shoreY - depth * 1.4f - 0.02f, px);
  // The water's own colour takes 0.3 of the mix at the shore and 0.8 at the front.
  m = Mix(Scale(m, 0.75f), MakeRgb(0.06f, 0.33f, 0.50f), 0.3f + 0.5f * SmoothStep(0.0f, 0.32f, depth));
  return m;
}
