#include <algorithm>
#include <cmath>

#include "tools/mediagen/AtlasCoverage.h"
#include "tools/mediagen/FishSkin.h"
#include "tools/mediagen/Noise.h"

namespace {

const Rgba BackColour = MakeRgb(0.17f, 0.23f, 0.14f);
const Rgba UpperColour = MakeRgb(0.36f, 0.43f, 0.27f);
const Rgba SideColour = MakeRgb(0.70f, 0.72f, 0.67f);
const Rgba LowerColour = MakeRgb(0.86f, 0.86f, 0.81f);
const Rgba BellyColour = MakeRgb(0.95f, 0.93f, 0.87f);
const Rgba RoseColour = MakeRgb(0.86f, 0.42f, 0.46f);
const Rgba SpotColour = MakeRgb(0.07f, 0.07f, 0.05f);

// The gill cover's rear edge: a wide arc through the head's rear end.
constexpr float GillCentreX = -60.0f, GillCentreY = 330.0f, GillRadius = 235.0f, PreGillRadius = 205.0f;

float GillDistance(float x, float y) { return std::hypot(x - GillCentreX, y - GillCentreY); }

Rgba Eye(const AtlasLayout& layout, float x, float y, const Rgba& skin) {
  float dx = x - layout.eyeCentre.x, dy = y - layout.eyeCentre.y;
  float r = layout.eyeRadius, d = std::hypot(dx, dy) / r;
  if (d > 1.18f) return skin;
  float angle = std::atan2(dy, dx);
  float px = 1.0f / r;  // one texel in eye radii
  // Iris: bronze-gold with radial flecks, bright next to the pupil.
  float flecks = ValueNoise(angle * 9.0f + 20.0f, d * 3.0f, 41u, 0);
  Rgba iris = Mix(MakeRgb(0.93f, 0.82f, 0.50f), MakeRgb(0.62f, 0.46f, 0.20f), SmoothStep(0.45f, 0.85f, d));
  iris = Scale(iris, 0.80f + 0.35f * flecks);
  Rgba pupil = MakeRgb(0.02f, 0.025f, 0.04f);
  Rgba rim = MakeRgb(0.12f, 0.11f, 0.08f);
  Rgba c = Mix(pupil, iris, SmoothStep(0.42f - px, 0.42f + px, d));
  c = Mix(c, rim, SmoothStep(0.88f - px, 0.94f + px, d));
  // A ring of darker skin fades back into the head.
  Rgba ring = Mix(rim, skin, SmoothStep(1.0f, 1.18f, d));
  c = Mix(c, ring, SmoothStep(1.0f - px, 1.0f + px, d));
  c.a = 1.0f;
  return c;
}

}  // namespace

BodySpan BodySpanAt(const AtlasLayout& layout, float x) {
  const std::vector<float>& col = layout.ringColumn;
  std::size_t n = col.size();
  if (x <= col.front()) return {layout.backRow.front(), layout.bellyRow.front()};
  if (x >= col.back()) return {layout.backRow.back(), layout.bellyRow.back()};
  std::size_t k = 0;
  while (k + 2 < n && x >= col[k + 1]) ++k;
  float f = (col[k + 1] > col[k]) ? (x - col[k]) / (col[k + 1] - col[k]) : 0.0f;
  return {layout.backRow[k] + (layout.backRow[k + 1] - layout.backRow[k]) * f,
          layout.bellyRow[k] + (layout.bellyRow[k + 1] - layout.bellyRow[k]) * f};
}

Rgba BodyBaseColour(const AtlasLayout& layout, float x, float t) {
  Rgba c;
  if (t < 0.22f)
    c = Mix(BackColour, UpperColour, SmoothStep(0.0f, 0.22f, t));
  else if (t < 0.5f)
    c = Mix(UpperColour, SideColour, SmoothStep(0.22f, 0.5f, t));
  else if (t < 0.75f)
    c = Mix(SideColour, LowerColour, SmoothStep(0.5f, 0.75f, t));
  else
    c = Mix(LowerColour, BellyColour, SmoothStep(0.75f, 1.0f, t));
  // The rosy band along the side, strongest on the gill cover, fading at the tail root.
  float along = SmoothStep(20.0f, 110.0f, x) * (1.0f - 0.45f * SmoothStep(650.0f, 820.0f, x));
  float band = std::exp(-std::pow((t - 0.47f) / 0.11f, 2.0f)) * 0.55f * along;
  c = Mix(c, RoseColour, band);
  // Broad, soft mottling so the skin is not flat.
  float mottle = FractalNoise(x / 60.0f, t * 6.0f, 5u, 3);
  c = Scale(c, 0.90f + 0.20f * mottle);
  c.a = 1.0f;
  return c;
}

Rgba BodySkin(const AtlasLayout& layout, float x, float y) {
  BodySpan span = BodySpanAt(layout, x);
  float height = std::max(span.belly - span.back, 1.0f);
  float t = std::clamp((y - span.back) / height, 0.0f, 1.0f);
  Rgba c = BodyBaseColour(layout, x, t);
  const float gill = GillDistance(x, y);
  const bool onHead = gill < GillRadius;

  // Fine scales behind the gill cover: overlapping rows, each scale's rear rim darker.
  if (!onHead) {
    const float pitchX = 7.5f, rows = 30.0f;
    float sx = x / pitchX, sy = t * rows;
    float shade = 0.0f;
    float bestX = 1e9f;
    for (int i = static_cast<int>(std::floor(sx)) - 1; i <= static_cast<int>(std::floor(sx)) + 1; ++i) {
      float rowShift = (i & 1) ? 0.5f : 0.0f;
      for (int j = static_cast<int>(std::floor(sy - rowShift)) - 1; j <= static_cast<int>(std::floor(sy - rowShift)) + 1; ++j) {
        float cx = static_cast<float>(i), cy = j + rowShift + 0.5f;
        float d = std::hypot((sx - cx) / 0.85f, (sy - cy) / 0.75f);
        if (d < 1.0f && cx < bestX) {  // the scale nearer the head lies on top
          bestX = cx;
          shade = SmoothStep(0.6f, 1.0f, d) * (sx > cx ? 1.0f : 0.3f) -
                  0.5f * (CellRandom(i, j, 77u) - 0.5f);
        }
      }
    }
    // Scales show most on the silvery side and fade toward the back and the belly.
    float fade = SmoothStep(GillRadius, GillRadius + 25.0f, gill) * (1.0f - 0.7f * SmoothStep(0.55f, 0.95f, t));
    c = Scale(c, 1.0f - 0.08f * shade * fade);
  }

  // Black spots, dense on the back and thinning out down the side.
  {
    const float cell = 19.0f;
    int cx0 = static_cast<int>(std::floor(x / cell)), cy0 = static_cast<int>(std::floor(y / cell));
    float ink = 0.0f;
    for (int i = cx0 - 1; i <= cx0 + 1; ++i)
      for (int j = cy0 - 1; j <= cy0 + 1; ++j) {
        float spx = (i + CellRandom(i, j, 3u)) * cell, spy = (j + CellRandom(i, j, 4u)) * cell;
        BodySpan s = BodySpanAt(layout, spx);
        float st = (spy - s.back) / std::max(s.belly - s.back, 1.0f);
        float chance = 0.9f * (1.0f - SmoothStep(0.25f, 0.62f, st));
        if (spx < 130.0f) chance *= 0.5f;
        if (CellRandom(i, j, 5u) > chance) continue;
        float radius = (spx < 180.0f ? 1.6f : 2.2f) + 2.4f * CellRandom(i, j, 6u);
        float d = std::hypot((x - spx) / 1.15f, y - spy);
        ink = std::max(ink, 1.0f - SmoothStep(radius - 0.8f, radius + 0.8f, d));
      }
    c = Mix(c, SpotColour, ink * 0.92f);
  }

  // Lateral line: a fine dotted line from the gill cover to the tail root.
  if (!onHead && x < 815.0f) {
    float lineT = 0.36f + 0.08f * SmoothStep(180.0f, 700.0f, x);
    float lineY = span.back + lineT * height;
    float d = std::fabs(y - lineY);
    float line = 1.0f - SmoothStep(0.4f, 1.3f, d);
    float pore = 0.6f + 0.4f * (std::fmod(x, 5.0f) < 2.0f ? 1.0f : 0.0f);
    float start = SmoothStep(GillRadius, GillRadius + 12.0f, gill);
    c = Mix(c, MakeRgb(0.22f, 0.20f, 0.18f), line * pore * 0.55f * start);
  }

  // Gill cover: the rear edge dark with a light rim behind it, the fore gill cover
  // a faint arc on the cheek.
  {
    float edge = 1.0f - SmoothStep(0.5f, 1.8f, std::fabs(gill - GillRadius));
    float rim = 1.0f - SmoothStep(0.0f, 4.0f, std::fabs(gill - GillRadius - 3.0f));
    c = Mix(c, MakeRgb(0.95f, 0.92f, 0.88f), rim * 0.25f);
    c = Mix(c, MakeRgb(0.18f, 0.14f, 0.13f), edge * 0.75f * SmoothStep(0.05f, 0.2f, t));
    float pre = 1.0f - SmoothStep(0.4f, 1.6f, std::fabs(gill - PreGillRadius));
    c = Mix(c, MakeRgb(0.35f, 0.30f, 0.28f), pre * 0.35f * SmoothStep(0.4f, 0.6f, t));
  }

  // Mouth: the jaw line from the snout back and down, and a nostril before the eye.
  {
    const float sx = layout.ringColumn.front(), sy = layout.backRow.front();
    AtlasPoint p{x, y};
    float jaw = std::min(SegmentDistance(p, {sx + 0.5f, sy + 1.5f}, {sx + 22.0f, sy + 7.0f}),
                         SegmentDistance(p, {sx + 22.0f, sy + 7.0f}, {sx + 44.0f, sy + 14.0f}));
    c = Mix(c, MakeRgb(0.20f, 0.15f, 0.14f), (1.0f - SmoothStep(0.5f, 1.6f, jaw)) * 0.8f);
    float nostril = std::hypot(x - (sx + 36.0f), y - (sy - 26.0f));
    c = Mix(c, MakeRgb(0.1f, 0.1f, 0.08f), (1.0f - SmoothStep(1.2f, 2.4f, nostril)) * 0.8f);
  }
  return Eye(layout, x, y, c);
}
