/*
 * Rasterises an atlas layout into per-texel arrays that tell a painter what lies under each texel.
 * CoverLayout sizes and resets the arrays, then stamps every piece at nine offsets, so parts
 * reaching past an edge land on the opposite side. Triangles fill the part number, parameters and
 * position; outline segments fill the distance and nearest part separately, so a texel outside
 * every piece can still know a nearby outline.
 */
#include "tools/mediagen/AtlasCoverage.h"

#include <algorithm>
#include <cmath>

// Projects p onto the line through a and b and clamps the foot to the segment. A zero-length
// segment gives t = 0, hence the distance to a and an along of 0.
float SegmentDistance(AtlasPoint p, AtlasPoint a, AtlasPoint b, float* along) {
  float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  if (along) *along = t * std::sqrt(len2);
  return std::hypot(a.x + dx * t - p.x, a.y + dy * t - p.y);
}

namespace {

// The weights are divided by the signed area, so either winding gives positive weights inside. The
// area must not be zero; AddTriangle in the layout code drops such triangles.
void CoverTriangle(AtlasCoverage& c, AtlasPart part, const AtlasTriangle& t, float ox, float oy) {
  const AtlasVertex &v0 = t.v[0], &v1 = t.v[1], &v2 = t.v[2];
  float area = (v1.p.x - v0.p.x) * (v2.p.y - v0.p.y) - (v2.p.x - v0.p.x) * (v1.p.y - v0.p.y);
  float minX = std::min({v0.p.x, v1.p.x, v2.p.x}) + ox, maxX = std::max({v0.p.x, v1.p.x, v2.p.x}) + ox;
  float minY = std::min({v0.p.y, v1.p.y, v2.p.y}) + oy, maxY = std::max({v0.p.y, v1.p.y, v2.p.y}) + oy;
  // A copy lying wholly off the atlas normally ends with x1 < x0 or y1 < y0, so its loops do not
  // run.
  int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(c.width - 1, static_cast<int>(maxX));
  int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(c.height - 1, static_cast<int>(maxY));
  const std::int8_t id = static_cast<std::int8_t>(part);
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px) {
      std::size_t i = c.Index(px, py);
      // The lower part number wins whatever the drawing order: Body (0) replaces TailFin (1), but
      // not the reverse. Within one part the first triangle keeps the texel.
      if (c.part[i] >= 0 && c.part[i] <= id) continue;
      // Removing the offset returns to the piece's own frame: with oy = -512, row 8 tests y =
      // 520.5, and that unwrapped value is stored.
      float qx = px + 0.5f - ox, qy = py + 0.5f - oy;
      float w1 = ((qx - v0.p.x) * (v2.p.y - v0.p.y) - (v2.p.x - v0.p.x) * (qy - v0.p.y)) / area;
      float w2 = ((v1.p.x - v0.p.x) * (qy - v0.p.y) - (qx - v0.p.x) * (v1.p.y - v0.p.y)) / area;
      float w0 = 1.0f - w1 - w2;
      // The small tolerance keeps a centre on a shared edge from being rejected by both triangles
      // through rounding.
      const float eps = -1e-5f;
      if (w0 < eps || w1 < eps || w2 < eps) continue;
      c.part[i] = id;
      c.a[i] = w0 * v0.a + w1 * v1.a + w2 * v2.a;
      c.b[i] = w0 * v0.b + w1 * v1.b + w2 * v2.b;
      c.x[i] = qx;
      c.y[i] = qy;
    }
}

void MarkOutline(AtlasCoverage& c, AtlasPart part, const AtlasSegment& s, float ox, float oy) {
  AtlasPoint a{s.a.x + ox, s.a.y + oy}, b{s.b.x + ox, s.b.y + oy};
  int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - OutlineReach)));
  int x1 = std::min(c.width - 1, static_cast<int>(std::max(a.x, b.x) + OutlineReach));
  int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - OutlineReach)));
  int y1 = std::min(c.height - 1, static_cast<int>(std::max(a.y, b.y) + OutlineReach));
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px) {
      float d = SegmentDistance({px + 0.5f, py + 0.5f}, a, b);
      std::size_t i = c.Index(px, py);
      // Distances start at OutlineReach, so nearestPart changes only for an outline strictly
      // closer than that; on a tie the earlier segment stays.
      if (d < c.outlineDistance[i]) {
        c.outlineDistance[i] = d;
        c.nearestPart[i] = static_cast<std::int8_t>(part);
      }
    }
}

}  // namespace

AtlasCoverage CoverLayout(const AtlasLayout& layout, int width, int height) {
  AtlasCoverage c;
  c.width = width;
  c.height = height;
  const std::size_t n = static_cast<std::size_t>(width) * height;
  c.part.assign(n, -1);
  c.a.assign(n, 0.0f);
  c.b.assign(n, 0.0f);
  c.x.assign(n, 0.0f);
  c.y.assign(n, 0.0f);
  c.outlineDistance.assign(n, OutlineReach);
  c.nearestPart.assign(n, -1);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  for (const AtlasPiece& piece : layout.pieces)
    for (float ox : {-w, 0.0f, w})
      for (float oy : {-h, 0.0f, h}) {
        for (const AtlasTriangle& t : piece.triangles) CoverTriangle(c, piece.part, t, ox, oy);
        for (const AtlasSegment& s : piece.outline) MarkOutline(c, piece.part, s, ox, oy);
      }
  return c;
}
