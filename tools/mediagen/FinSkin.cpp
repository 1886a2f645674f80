/*
 * Computes the colour and alpha of one fin texel from its atlas position and its two fin
 * parameters. The piece's part picks a palette, the distance to the piece's ray polylines gives
 * the ray ink, and root colour, membrane, tip tint, rays and spots are then mixed one over
 * another, so their order matters. Alpha is built beside the colour, mostly by taking maxima, so
 * rays and spots can only make the membrane denser. The noise uses fixed seeds and the position
 * alone, so a texel comes out the same on each call.
 */
#include <algorithm>
#include <cmath>

#include "tools/mediagen/AtlasCoverage.h"
#include "tools/mediagen/FishSkin.h"
#include "tools/mediagen/Noise.h"

namespace {

struct FinPalette {
  Rgba membrane, ray, tip;
  float alphaMembrane, alphaRoot, alphaRay;
  bool spotted;
};

FinPalette PaletteOf(AtlasPart part) {
  switch (part) {
    case AtlasPart::TailFin:
    case AtlasPart::DorsalFin:
      return {MakeRgb(0.64f, 0.58f, 0.38f), MakeRgb(0.34f, 0.30f, 0.20f), MakeRgb(0.52f, 0.42f, 0.30f),
              0.60f, 0.88f, 0.92f, true};
    case AtlasPart::AnalFin:
      return {MakeRgb(0.90f, 0.72f, 0.62f), MakeRgb(0.66f, 0.48f, 0.40f), MakeRgb(0.97f, 0.95f, 0.91f),
              0.58f, 0.85f, 0.90f, false};
    default:  // the paired fins
      return {MakeRgb(0.93f, 0.60f, 0.42f), MakeRgb(0.72f, 0.42f, 0.28f), MakeRgb(0.97f, 0.86f, 0.76f),
              0.60f, 0.88f, 0.92f, false};
  }
}

// The colour a fin grows out of at its root.
Rgba RootColour(const AtlasLayout& layout, const AtlasPiece& piece, const FinPalette& palette, float x, float y) {
  switch (piece.part) {
    case AtlasPart::DorsalFin:
      return BodyBaseColour(layout, x, 0.0f);
    case AtlasPart::AnalFin:
      return BodyBaseColour(layout, x, 1.0f);
    case AtlasPart::TailFin: {
      // The tail joins the body at the last ring column, so the texel's row becomes a height
      // within the body's span there. The floor of 1 keeps the division sound for a very thin
      // span, and the colour is read one pixel before the column.
      float root = layout.ringColumn.back();
      BodySpan span = BodySpanAt(layout, root);
      float t = std::clamp((y - span.back) / std::max(span.belly - span.back, 1.0f), 0.0f, 1.0f);
      return BodyBaseColour(layout, root - 1.0f, t);
    }
    default:
      return Mix(palette.membrane, palette.ray, 0.35f);
  }
}

// Distance to the nearest ray line, and how far along it from its root.
float NearestRay(const AtlasPiece& piece, AtlasPoint p, float* along) {
  // With no rays this large distance is returned and along keeps the caller's value.
  float best = 1e9f;
  for (const auto& ray : piece.rays) {
    float base = 0.0f;
    for (std::size_t i = 1; i < ray.size(); ++i) {
      float at = 0.0f;
      float d = SegmentDistance(p, ray[i - 1], ray[i], &at);
      if (d < best) {
        best = d;
        *along = base + at;
      }
      // Adding up the finished segments keeps along running from the ray's first point, so the
      // joints do not restart at each bend.
      base += std::hypot(ray[i].x - ray[i - 1].x, ray[i].y - ray[i - 1].y);
    }
  }
  return best;
}

}  // namespace

Rgba FinSkin(const AtlasLayout& layout, const AtlasPiece& piece, float x, float y, float a, float b) {
  const FinPalette palette = PaletteOf(piece.part);
  b = std::clamp(b, 0.0f, 1.0f);

  // Rays: the mesh's own ray lines, jointed, thinning toward the tips.
  float along = 0.0f;
  float rayDistance = NearestRay(piece, {x, y}, &along);
  float halfWidth = 1.5f - 0.8f * b;
  // At the root the ink is full within 1.1 pixels of the line and gone at 2.2; at the tip those
  // limits are 0.3 and 1.4.
  float ray = 1.0f - SmoothStep(halfWidth - 0.4f, halfWidth + 0.7f, rayDistance);
  // Joints show as lighter gaps in the ray's colour; its opacity stays.
  float rayInk = (std::fmod(along, 8.0f) < 1.1f && along > 10.0f) ? ray * 0.6f : ray;
  // Finer rays between the mesh's rays where they spread apart.
  float offRay = std::fabs(a - std::round(a));
  // Estimates the ray spacing in pixels: 5 pixels away at a quarter of the spacing gives 20. Close
  // to a ray the quotient would be unstable, so 0 switches the finer rays off there.
  float gap = offRay > 0.05f ? rayDistance / offRay : 0.0f;
  float minor = 0.0f;
  if (gap > 14.0f) minor = std::max(minor, 0.6f * (1.0f - SmoothStep(0.4f, 1.2f, std::fabs(0.5f - offRay) * gap)));
  if (gap > 28.0f) minor = std::max(minor, 0.4f * (1.0f - SmoothStep(0.3f, 1.0f, std::fabs(0.25f - offRay) * gap)));
  minor *= SmoothStep(0.05f, 0.3f, b);

  float mottle = FractalNoise(x / 14.0f, y / 14.0f, 23u, 3);
  Rgba c = Mix(RootColour(layout, piece, palette, x, y), Scale(palette.membrane, 0.9f + 0.2f * mottle),
               SmoothStep(0.0f, 0.16f, b));
  c = Mix(c, palette.tip, SmoothStep(0.65f, 1.0f, b) * 0.6f);
  if (piece.part == AtlasPart::TailFin) c = Mix(c, palette.ray, SmoothStep(0.86f, 1.0f, b) * 0.5f);
  c = Mix(c, palette.ray, std::max(rayInk * 0.85f, minor * 0.6f));
  // The anal fin's first ray is white-edged.
  if (piece.part == AtlasPart::AnalFin) c = Mix(c, palette.tip, (1.0f - SmoothStep(0.2f, 0.7f, a)) * 0.8f);

  float alpha = palette.alphaRoot + (palette.alphaMembrane - palette.alphaRoot) * SmoothStep(0.0f, 0.35f, b);
  alpha = std::max(alpha, palette.alphaRay * std::max(ray, minor * 0.8f));
  alpha += 0.10f * (mottle - 0.5f);

  if (palette.spotted) {
    const float cell = 15.0f;
    int cx0 = static_cast<int>(std::floor(x / cell)), cy0 = static_cast<int>(std::floor(y / cell));
    float ink = 0.0f;
    // A spot reaches at most 3.5 pixels from its centre, well under the 15-pixel cell, so one ring
    // of neighbouring cells finds each spot that can touch this texel.
    for (int i = cx0 - 1; i <= cx0 + 1; ++i)
      for (int j = cy0 - 1; j <= cy0 + 1; ++j) {
        if (CellRandom(i, j, 31u) > 0.55f) continue;
        float sx = (i + CellRandom(i, j, 32u)) * cell, sy = (j + CellRandom(i, j, 33u)) * cell;
        float radius = 1.3f + 1.5f * CellRandom(i, j, 34u);
        ink = std::max(ink, 1.0f - SmoothStep(radius - 0.7f, radius + 0.7f, std::hypot(x - sx, y - sy)));
      }
    ink *= SmoothStep(0.08f, 0.25f, b) * (1.0f - SmoothStep(0.85f, 0.97f, b));
    c = Mix(c, MakeRgb(0.08f, 0.08f, 0.06f), ink * 0.85f);
    alpha = std::max(alpha, 0.9f * ink);
  }
  c.a = std::clamp(alpha, 0.3f, 1.0f);
  return c;
}
