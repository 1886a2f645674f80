// Scenes by the sea: a tropical beach under a palm at noon, and the open sea
// in the evening light.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/mediagen/PictureKit.h"
#include "tools/mediagen/ScenePictures.h"

namespace {

struct Point {
  float x, y;
};

// Points along the quadratic curve a-b-c.
std::vector<Point> Curve(Point a, Point b, Point c, int steps) {
  std::vector<Point> out;
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps, s = 1.0f - t;
    out.push_back({s * s * a.x + 2 * s * t * b.x + t * t * c.x, s * s * a.y + 2 * s * t * b.y + t * t * c.y});
  }
  return out;
}

// Nearest distance to a polyline and the place along it (0 at its first point, 1 at its last).
float PolylineDistance(const std::vector<Point>& line, float x, float y, float& along) {
  float best = 1e9f;
  along = 0;
  for (size_t i = 1; i < line.size(); ++i) {
    float t;
    float d = SegmentDistance(x, y, line[i - 1].x, line[i - 1].y, line[i].x, line[i].y, t);
    if (d < best) {
      best = d;
      along = (i - 1 + t) / (line.size() - 1);
    }
  }
  return best;
}

struct Palm {
  std::vector<Point> trunk;
  std::vector<std::vector<Point>> fronds;
};

const Palm& ThePalm() {
  static const Palm palm = [] {
    Palm p;
    p.trunk = Curve({0.86f, 1.02f}, {0.90f, 0.55f}, {0.70f, 0.22f}, 24);
    const Point crown{0.70f, 0.22f};
    // Fronds: out from the crown, arching down under their weight.
    const float fronds[][2] = {{-2.7f, 0.34f}, {-2.2f, 0.30f}, {-1.55f, 0.26f}, {-0.9f, 0.22f},
                               {-0.25f, 0.28f}, {0.35f, 0.30f}, {0.95f, 0.24f}, {2.9f, 0.22f}};
    for (const auto& f : fronds) {
      float a = f[0], len = f[1];
      Point mid{crown.x + std::cos(a) * len * 0.55f, crown.y + std::sin(a) * len * 0.55f - 0.06f};
      Point end{crown.x + std::cos(a) * len, crown.y + std::sin(a) * len * 0.6f + 0.10f};
      p.fronds.push_back(Curve(crown, mid, end, 16));
    }
    return p;
  }();
  return palm;
}

Rgba DrawPalm(Rgba c, float x, float y, float px) {
  const Palm& palm = ThePalm();
  float along;
  float d = PolylineDistance(palm.trunk, x, y, along);
  float radius = 0.018f - 0.007f * along;
  if (d < radius + px) {
    float rings = 0.8f + 0.2f * std::sin(along * 160.0f);
    float side = Clamp01(0.5f + 0.5f * (x - palm.trunk[static_cast<size_t>(along * 24)].x) / radius);
    Rgba bark = Scale(MakeRgb(0.50f, 0.38f, 0.24f), rings * (1.1f - 0.5f * side));
    c = Mix(c, bark, Inside(d - radius, px));
  }
  if (x < 0.35f || y > 0.62f) return c;
  for (const auto& frond : palm.fronds) {
    float t;
    float dist = PolylineDistance(frond, x, y, t);
    float width = 0.05f * std::sin(3.14159f * std::min(1.0f, t * 1.15f + 0.05f));
    if (dist > width + px) continue;
    // Leaflets: the blade is cut into narrow strips that taper to the rib.
    float strips = std::fabs(std::sin(t * 70.0f + dist * 90.0f));
    float blade = width * (0.35f + 0.65f * SmoothStep(0.15f, 0.6f, strips));
    float cover = Inside(dist - blade, px) * Inside(t * 1.15f - 1.0f, 0.02f);
    Rgba leaf = Scale(MakeRgb(0.14f, 0.42f, 0.14f), 0.7f + 0.5f * (1.0f - dist / (width + 1e-4f)) - 0.25f * t);
    c = Mix(c, leaf, cover);
  }
  // Coconuts under the crown.
  for (const Point& nut : {Point{0.695f, 0.24f}, Point{0.715f, 0.245f}, Point{0.705f, 0.26f}})
    c = Mix(c, MakeRgb(0.30f, 0.22f, 0.10f), Disc(x, y, nut.x, nut.y, 0.011f, px));
  return c;
}

// Cumulus: billows with a lit top and a shaded, flat base.
float Cumulus(float x, float y, float base, float height, std::uint32_t seed, float& shade) {
  float rise = (base - y) / height;  // 0 at the base, 1 at the top
  if (rise < -0.1f || rise > 1.6f) return 0.0f;
  float mass = FractalNoise(x * 5.0f, y * 9.0f, seed, 5) + 0.55f * (1.0f - rise) - 0.28f * rise * rise;
  float cover = SmoothStep(0.62f, 0.70f, mass) * SmoothStep(-0.05f, 0.04f, rise);
  shade = Clamp01(0.55f + 0.6f * rise - 0.5f * (FractalNoise(x * 5.0f, (y + 0.012f) * 9.0f, seed, 5) - 0.5f));
  return cover;
}

}  // namespace

Rgba PaintTropicalBeach(float x, float y, float px) {
  const float horizon = 0.44f;
  // The shore runs from the lower left up to the right.
  const float shore = 0.70f - 0.16f * x + 0.02f * Wander(x, 4.0f, 501u);
  Rgba c;
  if (y < horizon) {
    c = Ramp({{0.0f, MakeRgb(0.12f, 0.42f, 0.82f)}, {0.44f, MakeRgb(0.66f, 0.86f, 0.97f)}}, y);
    float shade = 0;
    float cloud = Cumulus(x, y, horizon - 0.06f, 0.16f, 502u, shade);
    c = Mix(c, Mix(MakeRgb(0.70f, 0.78f, 0.88f), MakeRgb(1.0f, 1.0f, 1.0f), shade), cloud);
    float high = SmoothStep(0.58f, 0.75f, FractalNoise(x * 3.0f, y * 18.0f, 503u, 4)) * (1.0f - SmoothStep(0.1f, 0.25f, y));
    c = Mix(c, MakeRgb(0.92f, 0.96f, 1.0f), high * 0.6f);
    // A low island on the horizon.
    float island = horizon - 0.022f * std::max(0.0f, 1.0f - std::pow((x - 0.22f) / 0.12f, 2.0f)) - 0.003f;
    c = Mix(c, MakeRgb(0.30f, 0.48f, 0.52f), Below(y, island, px));
  } else {
    // The sea: deep blue far off, turquoise over the sand near the beach.
    float toShore = Clamp01((y - horizon) / std::max(0.01f, shore - horizon));
    c = Ramp({{0.0f, MakeRgb(0.05f, 0.30f, 0.58f)}, {0.55f, MakeRgb(0.06f, 0.52f, 0.70f)},
              {0.85f, MakeRgb(0.20f, 0.78f, 0.76f)}, {1.0f, MakeRgb(0.55f, 0.88f, 0.80f)}},
             toShore);
    float waves = FractalNoise(x * 30.0f, (y - horizon) * 260.0f / (0.05f + y - horizon), 504u, 3);
    c = Scale(c, 0.92f + 0.16f * waves);
    float crest = SmoothStep(0.72f, 0.85f, FractalNoise(x * 14.0f, (y - horizon) * 120.0f / (0.05f + y - horizon), 505u, 3));
    c = Mix(c, MakeRgb(0.90f, 0.97f, 1.0f), crest * 0.6f * toShore);
    // Sand: wet and darker along the water, dry and pale further up the beach.
    float sandCover = Below(y, shore, px);
    if (sandCover > 0.0f) {
      float up = y - shore;
      Rgba sand = Mix(MakeRgb(0.78f, 0.68f, 0.50f), MakeRgb(0.97f, 0.89f, 0.70f), SmoothStep(0.0f, 0.06f, up));
      sand = Scale(sand, 0.93f + 0.12f * FractalNoise(x * 140.0f, y * 140.0f, 506u, 2) + 0.05f * FractalNoise(x * 12, y * 30, 507u, 3));
      c = Mix(c, sand, sandCover);
    }
    // Foam where the waves run up the beach.
    float foamLine = shore + 0.006f * std::sin(x * 40.0f) + 0.01f * Wander(x, 10.0f, 508u);
    float foam = Inside(std::fabs(y - foamLine) - 0.006f, px * 2) * SmoothStep(0.35f, 0.65f, FractalNoise(x * 60, y * 60, 509u, 2));
    float lace = Inside(std::fabs(y - foamLine + 0.03f) - 0.003f, px * 2) * SmoothStep(0.45f, 0.7f, FractalNoise(x * 40, y * 40, 510u, 2));
    c = Mix(c, MakeRgb(0.98f, 0.99f, 1.0f), std::max(foam, lace * 0.8f));
  }
  return DrawPalm(c, x, y, px);
}

Rgba PaintEveningSea(float x, float y, float px) {
  const float horizon = 0.60f, sunX = 0.42f, sunY = 0.565f, sunR = 0.05f;
  auto sky = [&](float sx, float sy) {
    Rgba s = Ramp({{0.0f, MakeRgb(0.12f, 0.14f, 0.38f)}, {0.22f, MakeRgb(0.36f, 0.26f, 0.50f)},
                   {0.42f, MakeRgb(0.88f, 0.46f, 0.42f)}, {0.56f, MakeRgb(1.0f, 0.72f, 0.42f)},
                   {0.60f, MakeRgb(1.0f, 0.86f, 0.60f)}},
                  sy);
    float glow = std::exp(-(std::pow(sx - sunX, 2.0f) + std::pow((sy - sunY) * 2.0f, 2.0f)) / 0.04f);
    return Glow(s, MakeRgb(1.0f, 0.75f, 0.45f), glow * 0.7f);
  };
  if (y < horizon) {
    Rgba c = sky(x, y);
    // Layers of cloud: dark violet bodies, their undersides lit gold and pink.
    float body = FractalNoise(x * 2.2f + 0.3f * Wander(y, 3.0f, 601u), y * 13.0f, 602u, 5);
    float cloud = SmoothStep(0.5f, 0.64f, body) * SmoothStep(0.06f, 0.16f, y) * (1.0f - SmoothStep(0.46f, 0.54f, y));
    float under = SmoothStep(0.5f, 0.64f, FractalNoise(x * 2.2f + 0.3f * Wander(y - 0.008f, 3.0f, 601u), (y - 0.008f) * 13.0f, 602u, 5));
    float lit = Clamp01(under - cloud * 0.6f);
    Rgba cloudColour = Mix(MakeRgb(0.30f, 0.20f, 0.38f), MakeRgb(0.55f, 0.30f, 0.42f), SmoothStep(0.1f, 0.5f, y));
    c = Mix(c, cloudColour, cloud * 0.9f);
    c = Mix(c, Mix(MakeRgb(1.0f, 0.55f, 0.45f), MakeRgb(1.0f, 0.80f, 0.45f), SmoothStep(0.2f, 0.5f, y)), lit * 0.75f);
    c = Mix(c, MakeRgb(1.0f, 0.95f, 0.78f), Disc(x, y, sunX, sunY, sunR, px * 1.5f) * Below(horizon, y, px));
    // Birds: small arcs in a loose line.
    for (int k = 0; k < 5; ++k) {
      float bx = 0.66f + 0.05f * k + 0.02f * CellRandom(k, 0, 603u), by = 0.26f + 0.025f * k + 0.02f * CellRandom(k, 1, 603u);
      float s = 0.010f + 0.004f * CellRandom(k, 2, 603u);
      float u = (x - bx) / s, v = (y - by) / s;
      if (std::fabs(u) > 1.2f || std::fabs(v) > 1.0f) continue;
      float wing = v + 0.5f * std::fabs(u) - 0.5f * u * u;  // a shallow "m"
      c = Mix(c, MakeRgb(0.12f, 0.08f, 0.16f), Inside(std::fabs(wing) - 0.12f, 1.5f * px / s) * Inside(std::fabs(u) - 1.0f, 0.1f));
    }
    // A headland on the right of the horizon.
    float land = horizon - 0.05f * SmoothStep(0.72f, 0.95f, x) - 0.012f * Wander(x, 20.0f, 604u) * SmoothStep(0.7f, 0.8f, x);
    c = Mix(c, MakeRgb(0.16f, 0.10f, 0.20f), Below(y, land, px) * SmoothStep(0.70f, 0.74f, x));
    return c;
  }
  // The sea mirrors the sky, darker, broken into waves that widen toward the viewer.
  float depth = y - horizon;
  float waves = FractalNoise(x * 24.0f, depth * 300.0f / (0.04f + depth), 605u, 3);
  Rgba c = Scale(sky(x, horizon - depth * 1.6f - 0.02f * (waves - 0.5f)), 0.55f);
  c = Mix(c, MakeRgb(0.10f, 0.08f, 0.22f), SmoothStep(0.0f, 0.4f, depth) * 0.6f);
  c = Scale(c, 0.85f + 0.3f * waves);
  // The sun's path: glitter in a column that widens toward the viewer.
  float width = 0.03f + 0.35f * depth;
  float path = std::exp(-std::pow((x - sunX) / width, 2.0f));
  float glitter = SmoothStep(0.55f, 0.8f, FractalNoise(x * 90.0f, depth * 400.0f / (0.1f + depth), 606u, 2));
  c = Glow(c, MakeRgb(1.0f, 0.80f, 0.50f), path * (0.25f + 0.75f * glitter) * (1.0f - 0.5f * SmoothStep(0.0f, 0.4f, depth)));
  float land = SmoothStep(0.70f, 0.74f, x) * (1.0f - SmoothStep(0.0f, 0.05f * SmoothStep(0.72f, 0.95f, x), depth));
  c = Mix(c, MakeRgb(0.14f, 0.09f, 0.18f), land * 0.6f);
  return c;
}
