/*
 * Turns letters into polylines and polylines into soft-edged pixels. Curves are flattened into
 * short segments when the strokes are built, so a single point-to-segment distance serves for all
 * shapes. DrawLetter compares that distance with the stroke and outline widths to get each pixel's
 * coverage. Because only centre lines are stored, stroke ends and joins come out round and the
 * width is chosen at drawing time.
 */
#include "tools/mediagen/Glyphs.h"

#include <cmath>

namespace {

constexpr float Pi = 3.14159265f;

// Points of an ellipse arc around (cx, cy), angles in degrees, y down (90 = below).
void AppendArc(GlyphStroke& s, float cx, float cy, float rx, float ry, float from, float to) {
  // Both ends are included, giving 25 points; a half circle advances 7.5 degrees per step. When to
  // is less than from, the arc runs anticlockwise on screen.
  const int steps = 24;
  for (int i = 0; i <= steps; ++i) {
    float a = (from + (to - from) * i / steps) * Pi / 180.0f;
    s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
}

float SegmentDistance(GlyphPoint a, GlyphPoint b, float x, float y) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len2 = dx * dx + dy * dy;
  // A zero-length segment counts as its first point, which avoids dividing by zero. The clamp
  // below keeps the nearest point between the two ends.
  float t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0f;
  t = Clamp01(t);
  float px = a.x + dx * t - x, py = a.y + dy * t - y;
  return std::sqrt(px * px + py * py);
}

}  // namespace

std::vector<GlyphStroke> GlyphStrokes(char letter) {
  std::vector<GlyphStroke> g;
  switch (letter) {
    case 'A':
      g.push_back({{0.08f, 0.95f}, {0.5f, 0.05f}, {0.92f, 0.95f}});
      g.push_back({{0.26f, 0.62f}, {0.74f, 0.62f}});
      break;
    case 'B': {
      g.push_back({{0.15f, 0.05f}, {0.15f, 0.95f}});
      GlyphStroke top{{0.15f, 0.05f}, {0.55f, 0.05f}};
      // The arc's ends meet the straight parts exactly: 0.27 - 0.22 is the top line at 0.05, and
      // 0.27 + 0.22 is the middle line at 0.49.
      AppendArc(top, 0.55f, 0.27f, 0.25f, 0.22f, -90, 90);
      top.push_back({0.15f, 0.49f});
      g.push_back(top);
      GlyphStroke bottom{{0.15f, 0.49f}, {0.58f, 0.49f}};
      AppendArc(bottom, 0.58f, 0.72f, 0.27f, 0.23f, -90, 90);
      bottom.push_back({0.15f, 0.95f});
      g.push_back(bottom);
      break;
    }
    case 'C': {
      GlyphStroke arc;
      // Runs from the upper right over the top, left and bottom to the lower right, leaving 100
      // degrees open on the right.
      AppendArc(arc, 0.52f, 0.5f, 0.42f, 0.45f, -50, -310);
      g.push_back(arc);
      break;
    }
    case 'D': {
      g.push_back({{0.15f, 0.05f}, {0.15f, 0.95f}});
      GlyphStroke bowl{{0.15f, 0.05f}, {0.42f, 0.05f}};
      AppendArc(bowl, 0.42f, 0.5f, 0.45f, 0.45f, -90, 90);
      bowl.push_back({0.15f, 0.95f});
      g.push_back(bowl);
      break;
    }
    case 'E':
      g.push_back({{0.85f, 0.05f}, {0.15f, 0.05f}, {0.15f, 0.95f}, {0.85f, 0.95f}});
      g.push_back({{0.15f, 0.5f}, {0.7f, 0.5f}});
      break;
    case 'F':
      g.push_back({{0.85f, 0.05f}, {0.15f, 0.05f}, {0.15f, 0.95f}});
      g.push_back({{0.15f, 0.5f}, {0.7f, 0.5f}});
      break;
    case 'G': {
      GlyphStroke arc;
      AppendArc(arc, 0.52f, 0.5f, 0.42f, 0.45f, -50, -360);
      arc.push_back({0.94f, 0.8f});
      g.push_back(arc);
      g.push_back({{0.58f, 0.55f}, {0.94f, 0.55f}, {0.94f, 0.8f}});
      break;
    }
    case 'H':
      g.push_back({{0.15f, 0.05f}, {0.15f, 0.95f}});
      g.push_back({{0.85f, 0.05f}, {0.85f, 0.95f}});
      g.push_back({{0.15f, 0.5f}, {0.85f, 0.5f}});
      break;
    case 'I':
      g.push_back({{0.5f, 0.05f}, {0.5f, 0.95f}});
      g.push_back({{0.28f, 0.05f}, {0.72f, 0.05f}});
      g.push_back({{0.28f, 0.95f}, {0.72f, 0.95f}});
      break;
    default:
      break;
  }
  return g;
}

float GlyphDistance(const std::vector<GlyphStroke>& strokes, float x, float y) {
  // Without strokes the distance stays huge, so an unknown letter gets zero coverage everywhere.
  float best = 1e9f;
  for (const GlyphStroke& s : strokes)
    for (size_t i = 1; i < s.size(); ++i) best = std::fmin(best, SegmentDistance(s[i - 1], s[i], x, y));
  return best;
}

void DrawLetter(Canvas& canvas, char letter, float left, float top, float height,
                const Rgba& fill, const Rgba& outline) {
  // Measure in letter heights so strokes keep one width in both directions.
  std::vector<GlyphStroke> strokes = GlyphStrokes(letter);
  for (GlyphStroke& s : strokes)
    for (GlyphPoint& p : s) p.x *= 0.8f;
  const float width = height * 0.8f;
  const float half = 0.075f;     // half stroke width, in heights
  const float rim = 0.035f;      // outline width
  // One pixel in letter heights; edges fade over one pixel to either side. At height 100 the fill
  // fades from 0.065 to 0.085 and the outline from 0.10 to 0.12.
  const float pixel = 1.0f / height;
  const int x0 = static_cast<int>(left - height * 0.2f), x1 = static_cast<int>(left + width + height * 0.2f);
  const int y0 = static_cast<int>(top - height * 0.2f), y1 = static_cast<int>(top + height * 1.2f);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float ux = (x + 0.5f - left) / height, uy = (y + 0.5f - top) / height;
      float dh = GlyphDistance(strokes, ux, uy);
      float outer = 1.0f - SmoothStep(half + rim - pixel, half + rim + pixel, dh);
      float inner = 1.0f - SmoothStep(half - pixel, half + pixel, dh);
      // The outline is laid across the whole stroke first, and the fill then covers its middle, so
      // only the rim remains visible.
      canvas.Blend(x, y, outline, outer * outline.a);
      canvas.Blend(x, y, fill, inner * fill.a);
    }
}
