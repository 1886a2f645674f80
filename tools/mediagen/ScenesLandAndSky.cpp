// Scenes of the land and the sky: a forest in the morning mist, the northern
// lights over a lake at night, a sea of clouds at sunrise and a mountain lake.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/mediagen/PictureKit.h"
#include "tools/mediagen/ScenePictures.h"

namespace {

// Coverage of a row of fir trees along a ridge: each tree a narrow cone of tiers.
float FirRow(float x, float y, float ridge, float treeHeight, float spacing, std::uint32_t seed, float px) {
  int i0 = static_cast<int>(std::floor(x / spacing));
  float cover = 0.0f;
  for (int i = i0 - 1; i <= i0 + 1; ++i) {
    float cx = (i + 0.2f + 0.6f * CellRandom(i, 0, seed)) * spacing;
    float h = treeHeight * (0.6f + 0.6f * CellRandom(i, 1, seed));
    float top = ridge - h;
    float t = (y - top) / h;  // 0 at the tip, 1 at the ridge
    if (t < 0.0f) continue;
    // Tiers: the outline widens in steps of branches.
    float tiers = 0.75f + 0.25f * (std::fmod(t * 6.0f, 1.0f));
    float half = 0.28f * h * std::min(t, 1.2f) * tiers;
    cover = std::max(cover, Inside(std::fabs(x - cx) - half, px));
  }
  return std::max(cover, Below(y, ridge + treeHeight * 0.2f, px));
}

}  // namespace

Rgba PaintMorningForest(float x, float y, float px) {
  const float sunX = 0.70f, sunY = 0.20f;
  Rgba c = Ramp({{0.0f, MakeRgb(0.62f, 0.78f, 0.86f)}, {0.45f, MakeRgb(0.96f, 0.90f, 0.74f)}}, y);
  float glow = std::exp(-(std::pow(x - sunX, 2.0f) + std::pow(y - sunY, 2.0f)) / 0.02f);
  c = Glow(c, MakeRgb(1.0f, 0.92f, 0.70f), glow);
  // Five ridges of firs, the far ones pale in the haze, the near ones dark green.
  for (int k = 0; k < 5; ++k) {
    float t = k / 4.0f;
    float ridge = 0.42f + 0.13f * k + 0.07f * Wander(x, 1.5f + 0.5f * k, 701u + k) + 0.02f * std::sin(x * 5.0f + k);
    float cover = FirRow(x, y, ridge, 0.03f + 0.04f * t * t + 0.01f, 0.010f + 0.014f * t, 710u + k, px);
    if (cover <= 0.0f) continue;
    Rgba tree = Mix(MakeRgb(0.55f, 0.68f, 0.66f), MakeRgb(0.05f, 0.20f, 0.10f), std::pow(t, 0.8f));
    tree = Scale(tree, 0.9f + 0.2f * FractalNoise(x * 120, y * 60, 720u + k, 2) * t);
    // The sun warms the near edges of each ridge; mist lies in the valley below it.
    tree = Glow(tree, MakeRgb(0.55f, 0.45f, 0.20f), glow * (1.0f - t) * 0.6f);
    tree = Mix(tree, MakeRgb(0.90f, 0.92f, 0.86f), (0.55f - 0.45f * t) * SmoothStep(0.02f, 0.14f, y - ridge));
    c = Mix(c, tree, cover);
  }
  // Rays of light slanting down from the sun through the mist.
  float angle = std::atan2(y - sunY, x - sunX);
  float rays = SmoothStep(0.5f, 0.85f, FractalNoise(angle * 9.0f, 0.5f, 730u, 3));
  float reach = std::exp(-std::hypot(x - sunX, y - sunY) * 2.2f) * SmoothStep(sunY, sunY + 0.1f, y);
  return Glow(c, MakeRgb(1.0f, 0.95f, 0.80f), rays * reach * 0.45f);
}

namespace {

// The night sky with its aurora, also sampled upside down for the lake.
Rgba NightSky(float x, float y, float px) {
  Rgba c = Ramp({{0.0f, MakeRgb(0.01f, 0.02f, 0.07f)}, {0.62f, MakeRgb(0.03f, 0.10f, 0.17f)}}, y);
  // Stars, and the faint band of the galaxy.
  float band = std::exp(-std::pow((y - 0.15f - 0.35f * x) / 0.09f, 2.0f)) * FractalNoise(x * 6, y * 6, 801u, 4);
  c = Glow(c, MakeRgb(0.25f, 0.25f, 0.35f), band * 0.5f);
  const float cell = 0.018f;
  int i = static_cast<int>(x / cell), j = static_cast<int>(std::floor(y / cell));
  if (CellRandom(i, j, 802u) < 0.5f + 0.3f * band) {
    float sx = (i + CellRandom(i, j, 803u)) * cell, sy = (j + CellRandom(i, j, 804u)) * cell;
    float bright = CellRandom(i, j, 805u);
    c = Glow(c, MakeRgb(0.9f, 0.92f, 1.0f), Disc(x, y, sx, sy, px * (0.4f + 1.2f * bright * bright), px) * (0.4f + 0.6f * bright));
  }
  // Two curtains of the aurora: sharp green lower edges, rays fading up into violet.
  for (int k = 0; k < 2; ++k) {
    float edge = 0.40f + 0.08f * k + 0.07f * std::sin(x * (4.0f + k) + 1.5f * k) + 0.06f * Wander(x, 2.5f, 806u + k);
    float above = edge - y;
    if (above < -0.02f || above > 0.45f) continue;
    float rays = 0.35f + 0.65f * FractalNoise(x * 70.0f + 8.0f * Wander(x, 3.0f, 808u + k), 0.3f * k, 810u + k, 3);
    float fold = 0.6f + 0.4f * std::sin(x * 11.0f + 3.0f * Wander(x, 2.0f, 812u + k));
    float rise = Clamp01(above / (0.12f + 0.22f * fold));
    float light = SmoothStep(-0.012f, 0.004f, above) * std::exp(-3.0f * rise) * rays * fold;
    Rgba colour = Mix(MakeRgb(0.25f, 1.0f, 0.55f), MakeRgb(0.60f, 0.30f, 0.85f), SmoothStep(0.15f, 0.9f, rise));
    c = Glow(c, colour, light * (k == 0 ? 0.95f : 0.6f));
  }
  // Mountains against the sky, snow faintly lit by the aurora.
  float peak = 0.665f - 0.15f * std::max(0.0f, 1.0f - std::fabs(x - 0.30f) / 0.22f) -
               0.10f * std::max(0.0f, 1.0f - std::fabs(x - 0.80f) / 0.16f) - 0.05f * Ridged(x, 7.0f, 814u);
  float cover = Below(y, peak, px);
  if (cover > 0.0f) {
    // Snow in the gullies below the crest, faintly green in the aurora's light.
    float gully = 1.0f - std::fabs(2.0f * FractalNoise(x * 45.0f, y * 8.0f, 815u, 3) - 1.0f);
    float snow = (1.0f - SmoothStep(peak + 0.01f, peak + 0.08f, y)) * SmoothStep(0.55f, 0.8f, gully);
    Rgba rock = Mix(MakeRgb(0.02f, 0.035f, 0.06f), MakeRgb(0.20f, 0.34f, 0.36f), snow * 0.8f);
    c = Mix(c, rock, cover);
  }
  // Firs along the shore.
  float shore = 0.68f - 0.02f * (0.4f + CellRandom(static_cast<int>(x * 90), 0, 816u)) * (1.0f - std::fabs(std::fmod(x * 180.0f, 2.0f) - 1.0f));
  return Mix(c, MakeRgb(0.005f, 0.015f, 0.02f), Below(y, shore, px));
}

}  // namespace

Rgba PaintAurora(float x, float y, float px) {
  const float shoreY = 0.685f;
  if (y < shoreY) return NightSky(x, y, px);
  float depth = y - shoreY;
  float ripple = 0.003f * std::sin(y * 500.0f / (0.2f + depth)) + 0.004f * (FractalNoise(x * 10, y * 90, 817u, 2) - 0.5f);
  Rgba m = NightSky(x + ripple, shoreY - depth * 1.3f - 0.01f, px);
  return Mix(Scale(m, 0.7f), MakeRgb(0.0f, 0.02f, 0.04f), 0.2f + 0.5f * SmoothStep(0.0f, 0.3f, depth));
}

Rgba PaintCloudSea(float x, float y, float px) {
  const float sunX = 0.30f, sunY = 0.42f;
  Rgba c = Ramp({{0.0f, MakeRgb(0.18f, 0.36f, 0.66f)}, {0.30f, MakeRgb(0.52f, 0.62f, 0.82f)},
                 {0.45f, MakeRgb(1.0f, 0.80f, 0.58f)}},
                y);
  float glow = std::exp(-(std::pow(x - sunX, 2.0f) + std::pow((y - sunY) * 1.6f, 2.0f)) / 0.015f);
  c = Glow(c, MakeRgb(1.0f, 0.90f, 0.65f), glow);
  c = Mix(c, MakeRgb(1.0f, 0.98f, 0.88f), Disc(x, y, sunX, sunY, 0.035f, px));
  // Feathered high cloud.
  float wisp = SmoothStep(0.55f, 0.8f, FractalNoise(x * 2.5f + 2.0f * y, y * 16.0f, 901u, 5)) * (1.0f - SmoothStep(0.15f, 0.32f, y));
  c = Mix(c, MakeRgb(0.95f, 0.88f, 0.85f), wisp * 0.55f);
  // A distant peak pierces the cloud, its sunward face lit pink.
  const float peakX = 0.74f;
  float peak = 0.47f - std::max(0.0f, 0.13f - std::fabs(x - peakX) * (x < peakX ? 0.55f : 0.75f) +
                                     0.035f * (Ridged(x, 9.0f, 902u) - 0.5f) + 0.012f * (Ridged(x, 31.0f, 907u) - 0.5f));
  if (y > peak - px) {
    float crest = peakX + 0.015f * Wander(y, 25.0f, 903u) + 0.2f * (y - 0.33f);
    float sunward = 1.0f - SmoothStep(crest - 0.004f, crest + 0.004f, x);
    float streak = FractalNoise((x - crest) * 60.0f + (y - 0.33f) * 25.0f * (x < crest ? 1.0f : -1.0f), y * 12.0f, 904u, 4);
    Rgba snow = Mix(MakeRgb(0.55f, 0.52f, 0.72f), MakeRgb(1.0f, 0.84f, 0.78f), sunward);
    Rgba rock = Mix(MakeRgb(0.26f, 0.24f, 0.36f), MakeRgb(0.55f, 0.40f, 0.42f), sunward);
    c = Mix(c, Mix(snow, rock, SmoothStep(0.6f, 0.75f, streak) * 0.6f), Below(y, peak, px));
  }
  // The sea of clouds seen in perspective: billows near by, a haze at the horizon.
  const float top = 0.47f;
  float h = y - top + 0.004f * (FractalNoise(x * 40.0f, 0.5f, 906u, 2) - 0.5f);
  if (h > -px) {
    float z = 0.05f / (std::max(h, 0.0f) + 0.004f);  // distance into the scene
    float u = (x - 0.5f) * z;
    float n = FractalNoise(u * 9.0f, z * 12.0f, 905u, 5);
    float toward = FractalNoise((u - 0.006f) * 9.0f, (z + 0.01f) * 12.0f, 905u, 5);
    float light = Clamp01(0.5f + 14.0f * (n - toward) + 1.4f * (n - 0.5f));
    Rgba shadow = MakeRgb(0.58f, 0.56f, 0.76f), lit = MakeRgb(1.0f, 0.93f, 0.86f);
    Rgba cloud = Mix(shadow, lit, light);
    cloud = Glow(cloud, MakeRgb(1.0f, 0.75f, 0.45f), glow * 0.6f + 0.25f * std::exp(-std::fabs(x - sunX) * 6.0f) * (1.0f - SmoothStep(0.0f, 0.3f, h)));
    // Far off, the billows merge into one bright haze.
    cloud = Mix(cloud, MakeRgb(0.98f, 0.86f, 0.76f), std::exp(-h * 30.0f));
    c = Mix(c, cloud, SmoothStep(-px, px, h));
  }
  return c;
}

namespace {

// The range above the shore: two peaks and two shoulders; its height then gets
// ragged crests.
float RangeShape(float x) {
  const float peaks[][3] = {{0.34f, 0.36f, 1.2f}, {0.72f, 0.28f, 1.0f}, {0.02f, 0.18f, 0.8f}, {1.0f, 0.16f, 0.9f}};
  float h = 0.05f;
  for (const auto& p : peaks) h = std::max(h, p[1] - std::fabs(x - p[0]) * p[2]);
  return h;
}
float RangeHeight(float x) {
  return RangeShape(x) + 0.06f * (Ridged(x, 5.0f, 1101u) - 0.5f) + 0.02f * (Ridged(x, 23.0f, 1112u) - 0.5f);
}

// The mountains over the lake, also sampled upside down for the reflection.
Rgba AlpineView(float x, float y, float px) {
  Rgba c = Ramp({{0.0f, MakeRgb(0.16f, 0.42f, 0.76f)}, {0.62f, MakeRgb(0.66f, 0.84f, 0.94f)}}, y);
  float shade = SmoothStep(0.5f, 0.75f, FractalNoise(x * 3.0f, y * 7.0f, 1102u, 5));
  float cloud = shade * (1.0f - SmoothStep(0.18f, 0.34f, y));
  c = Mix(c, Scale(MakeRgb(1.0f, 1.0f, 1.0f), 0.86f + 0.12f * FractalNoise(x * 12, y * 20, 1103u, 3)), cloud * 0.9f);
  const float shoreY = 0.64f;
  float ridge = shoreY - RangeHeight(x);
  if (y > ridge - px) {
    // The faces: light from the left on the ridge's own slope, crags from noise.
    float slope = (RangeShape(x - 0.004f) - RangeShape(x + 0.004f)) / 0.008f;
    float below = y - ridge;
    float crag = 0.5f * (1.0f - std::fabs(2.0f * FractalNoise(x * 14.0f, y * 9.0f, 1104u, 4) - 1.0f)) + 0.5f * FractalNoise(x * 30.0f, y * 30.0f, 1105u, 4);
    float light = std::clamp(0.75f + 0.5f * slope * (1.0f - SmoothStep(0.0f, 0.15f, below)) + 0.5f * (crag - 0.5f), 0.3f, 1.2f);
    Rgba rock = Scale(MakeRgb(0.46f, 0.43f, 0.42f), light);
    // Snow holds on the upper slopes but not on the steepest crags.
    float snowLine = 0.45f + 0.05f * Wander(x, 6.0f, 1106u) + 0.06f * (crag - 0.5f);
    float snow = (1.0f - SmoothStep(snowLine - 0.02f, snowLine + 0.02f, y)) * SmoothStep(0.35f, 0.55f, crag);
    Rgba white = Mix(MakeRgb(0.66f, 0.74f, 0.88f), MakeRgb(0.97f, 0.97f, 0.95f), Clamp01(light - 0.25f));
    white = Scale(white, 0.92f + 0.08f * FractalNoise(x * 60.0f, y * 60.0f, 1107u, 2));
    rock = Mix(rock, white, snow);
    rock = Mix(rock, MakeRgb(0.62f, 0.78f, 0.90f), 0.3f * SmoothStep(0.05f, 0.3f, below));  // haze at the foot
    // Green slopes and dark firs along the shore.
    float meadow = Below(y, shoreY - 0.025f + 0.012f * Wander(x, 8.0f, 1108u), px);
    rock = Mix(rock, Scale(MakeRgb(0.26f, 0.46f, 0.20f), 0.85f + 0.3f * FractalNoise(x * 40, y * 40, 1109u, 3)), meadow);
    float firs = shoreY - 0.025f * (0.4f + CellRandom(static_cast<int>(x * 80), 0, 1110u)) *
                              (1.0f - std::fabs(std::fmod(x * 160.0f, 2.0f) - 1.0f));
    rock = Mix(rock, MakeRgb(0.05f, 0.18f, 0.12f), Below(y, firs, px));
    c = Mix(c, rock, Below(y, ridge, px));
  }
  return c;
}

}  // namespace

Rgba PaintAlpineLake(float x, float y, float px) {
  const float shoreY = 0.645f;
  if (y < shoreY) return AlpineView(x, y, px);
  // The still lake mirrors the view, broken by a few ripples, and darkens toward the front.
  float depth = y - shoreY;
  float ripple = 0.003f * std::sin(y * 420.0f / (0.3f + depth)) + 0.005f * (FractalNoise(x * 8, y * 90, 1111u, 2) - 0.5f);
  Rgba m = AlpineView(x + ripple, shoreY - depth * 1.2f - 0.004f, px);
  m = Mix(Scale(m, 0.8f), MakeRgb(0.05f, 0.28f, 0.40f), 0.25f + 0.5f * SmoothStep(0.0f, 0.35f, depth));
  return m;
}
