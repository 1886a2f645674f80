/*
 * Turns a built fish's vertex and index arrays into atlas pieces, each with triangles, boundary
 * edges and, for fins, rays. BodyPart handles the body and the tail, which share one mesh, and
 * FinPart the other fins; both filter triangles through AddTriangle and only then derive the
 * outline, since a missing or extra triangle changes which edges are boundaries. LayoutFromFish
 * adds the pieces in AtlasPart order, then the eye circle and the back and belly rows. It only
 * reads the fish, so the model must be built first, as BuildFishLayout does.
 */
#include "tools/mediagen/AtlasLayout.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "scene/Fish.h"

namespace {

// Coordinates are scaled but not wrapped: v = 1.5 lands half an atlas below the bottom edge, which
// CoverLayout later folds back.
AtlasPoint ToAtlas(const SceneVertex& v) { return {v.Tu * AtlasWidthPx, v.Tv * AtlasHeightPx}; }

// Boundary edges: the ones exactly one triangle uses. Vertices are matched by their
// atlas position, so vertices that share a texture coordinate count as one.
std::vector<AtlasSegment> OutlineOf(const std::vector<AtlasTriangle>& triangles) {
  using Key = std::pair<long, long>;
  // Positions are rounded to 1/64 pixel so they compare exactly as map keys: x = 10.0 and x =
  // 10.005 both give 640.
  auto key = [](AtlasPoint p) { return Key(std::lround(p.x * 64), std::lround(p.y * 64)); };
  std::map<std::pair<Key, Key>, std::pair<int, AtlasSegment>> edges;
  for (const AtlasTriangle& t : triangles)
    for (int i = 0; i < 3; ++i) {
      AtlasPoint a = t.v[i].p, b = t.v[(i + 1) % 3].p;
      Key ka = key(a), kb = key(b);
      // Ends with the same key make an edge of no length at this resolution, which would only add
      // a stray point to the outline.
      if (ka == kb) continue;
      // Ordering the two keys lets neighbours that walk a shared edge in opposite directions count
      // on the same entry.
      auto k = ka < kb ? std::make_pair(ka, kb) : std::make_pair(kb, ka);
      auto& e = edges[k];
      e.first += 1;
      e.second = {a, b};
    }
  std::vector<AtlasSegment> out;
  // The stored segment is the last one written, which for a count of 1 is that triangle's own
  // edge. Segments come out in key order, not in sequence around the outline.
  for (const auto& e : edges)
    if (e.second.first == 1) out.push_back(e.second.second);
  return out;
}

// Compares twice the triangle's area, in square pixels, with the threshold. Dropping slivers keeps
// CoverTriangle from dividing by nearly zero and keeps their edges out of the outline count.
bool Degenerate(const AtlasTriangle& t) {
  float area = (t.v[1].p.x - t.v[0].p.x) * (t.v[2].p.y - t.v[0].p.y) -
               (t.v[2].p.x - t.v[0].p.x) * (t.v[1].p.y - t.v[0].p.y);
  return std::fabs(area) < 1e-4f;
}

void AddTriangle(AtlasPiece& piece, const AtlasVertex& a, const AtlasVertex& b, const AtlasVertex& c) {
  AtlasTriangle t{{a, b, c}};
  if (!Degenerate(t)) piece.triangles.push_back(t);
}

// Body triangles of the right half (both halves sample the same texels) between
// the given triangle numbers.
AtlasPiece BodyPart(const Fish& f, AtlasPart part, int firstTriangle, int endTriangle, bool finAttributes) {
  // Triangles from firstTriangle up to, but not including, endTriangle are taken. With
  // finAttributes the parameters swap roles: the ring point becomes the ray, and the ring gives
  // the fraction.
  AtlasPiece piece{part, {}, {}, {}};
  const SceneVertex* vertices = &f.BodyVertices[0][0][0];
  auto vertex = [&](int index) {
    // The flat index runs through the points of a ring, then ring by ring. Ring 2, point 4 gives a
    // = 2, b = 0.5 for the body; as a fin vertex, ring 20 gives b = 0 and ring 25 gives b = 1.
    int r = index / FishRingPointCount, j = index % FishRingPointCount;
    AtlasVertex v{ToAtlas(vertices[index]), static_cast<float>(r), j / 8.0f};
    if (finAttributes) v = {v.p, static_cast<float>(j), (r - 20) / 5.0f};
    return v;
  };
  for (int t = firstTriangle; t < endTriangle; ++t) {
    const std::uint16_t* i = &f.BodyIndices[t * 3];
    // All three corners must belong to the first half. Mirrored triangles on the same texels would
    // count each boundary edge again, and the outline would vanish.
    if (i[0] >= FishBodyHalfVertexCount || i[1] >= FishBodyHalfVertexCount || i[2] >= FishBodyHalfVertexCount)
      continue;
    AddTriangle(piece, vertex(i[0]), vertex(i[1]), vertex(i[2]));
  }
  piece.outline = OutlineOf(piece.triangles);
  return piece;
}

// A fin given as rays (root, tip) and triangles over vertices whose ray and
// fraction are known.
AtlasPiece FinPart(AtlasPart part, const std::vector<AtlasVertex>& vertices, const std::uint16_t* indices,
                   int triangleCount, const std::vector<std::pair<int, int>>& rayRootTip) {
  // Triangle indices and ray pairs both refer to the vertices argument and are not range-checked.
  // An empty pair list leaves rays empty for the caller to fill.
  AtlasPiece piece{part, {}, {}, {}};
  for (int t = 0; t < triangleCount; ++t)
    AddTriangle(piece, vertices[indices[3 * t]], vertices[indices[3 * t + 1]], vertices[indices[3 * t + 2]]);
  piece.outline = OutlineOf(piece.triangles);
  for (const auto& rt : rayRootTip) piece.rays.push_back({vertices[rt.first].p, vertices[rt.second].p});
  return piece;
}

// Ray pieces stored as pairs: vertex 2k root, 2k+1 tip (or the other way round).
std::vector<AtlasVertex> RayVertices(const SceneVertex* v, int rayCount, bool tipFirst) {
  std::vector<AtlasVertex> out;
  for (int k = 0; k < 2 * rayCount; ++k) {
    // With tipFirst false, k = 5 is the tip of ray 2; with tipFirst true it is that ray's root.
    bool isTip = (k % 2 == 1) != tipFirst;
    out.push_back({ToAtlas(v[k]), static_cast<float>(k / 2), isTip ? 1.0f : 0.0f});
  }
  return out;
}
// Each pair is root first, so ray 1 is (2, 3), or (3, 2) when tipFirst is set. The flag must match
// the one given to RayVertices, or the rays would run from tip to root.
std::vector<std::pair<int, int>> RayPairs(int rayCount, bool tipFirst) {
  std::vector<std::pair<int, int>> out;
  for (int k = 0; k < rayCount; ++k)
    out.push_back(tipFirst ? std::make_pair(2 * k + 1, 2 * k) : std::make_pair(2 * k, 2 * k + 1));
  return out;
}

}  // namespace

AtlasLayout LayoutFromFish(const Fish& f) {
  AtlasLayout layout;
  layout.pieces.push_back(BodyPart(f, AtlasPart::Body, 0, FishBodyProperTriangleCount, false));
  // The body's index list holds the body proper first and the tail fin after it, so the same count
  // ends one range and starts the other.
  AtlasPiece tail = BodyPart(f, AtlasPart::TailFin, FishBodyProperTriangleCount, FishBodyTriangleCount, true);
  // One ray per ring point, from ring 20 to the last ring. They are added in order of j, so
  // tail.rays[j] belongs to the vertices whose a is j.
  for (int j = 0; j < FishRingPointCount; ++j) {
    std::vector<AtlasPoint> ray;
    for (int r = 20; r < FishRingCount; ++r) ray.push_back(ToAtlas(f.BodyVertices[0][r][j]));
    tail.rays.push_back(ray);
  }
  layout.pieces.push_back(tail);

  layout.pieces.push_back(FinPart(AtlasPart::DorsalFin, RayVertices(f.DorsalFinVertices, FishDorsalRayCount, false),
                                  f.DorsalFinIndices, FishDorsalTriangleCount, RayPairs(FishDorsalRayCount, false)));
  layout.pieces.push_back(FinPart(AtlasPart::AnalFin, RayVertices(f.AnalFinVertices, FishAnalRayCount, true),
                                  f.AnalFinIndices, FishAnalTriangleCount, RayPairs(FishAnalRayCount, true)));

  // The pectoral membrane's vertices lie on the rays: each takes the ray it is
  // nearest to and its fraction along it.
  std::vector<AtlasVertex> rays = RayVertices(f.LeftPectoralRays, FishPectoralRayCount, false);
  std::vector<AtlasVertex> membrane;
  for (const SceneVertex& m : f.LeftPectoralMembrane) {
    AtlasPoint p = ToAtlas(m);
    float bestDistance = 1e9f, bestRay = 0, bestFraction = 0;
    for (int k = 0; k < FishPectoralRayCount; ++k) {
      AtlasPoint a = rays[2 * k].p, b = rays[2 * k + 1].p;
      float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      // Same clamped projection as SegmentDistance, but the fraction is kept, and the squared
      // distance is enough for comparing. A tie goes to the lower ray.
      float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0f;
      t = t < 0 ? 0 : (t > 1 ? 1 : t);
      float ex = a.x + dx * t - p.x, ey = a.y + dy * t - p.y, d = ex * ex + ey * ey;
      if (d < bestDistance) {
        bestDistance = d;
        bestRay = static_cast<float>(k);
        bestFraction = t;
      }
    }
    membrane.push_back({p, bestRay, bestFraction});
  }
  // Membrane vertices are not root and tip pairs, so no pairs are passed and the rays are added
  // from the ray vertices below.
  AtlasPiece pectoral = FinPart(AtlasPart::PectoralFin, membrane, PectoralMembraneIndices,
                                FishPectoralMembraneTriangleCount, {});
  for (int k = 0; k < FishPectoralRayCount; ++k) pectoral.rays.push_back({rays[2 * k].p, rays[2 * k + 1].p});
  layout.pieces.push_back(pectoral);

  // The pelvic fin is drawn as a strip over its ten vertices.
  std::vector<std::uint16_t> strip;
  // Ten vertices give eight triangles: 0 1 2, 1 2 3, up to 7 8 9. Their winding alternates, which
  // neither the edge matching nor the coverage weights depend on. FishPelvicTriangleCount must not
  // exceed the number built here, because FinPart reads that many.
  for (int i = 0; i + 2 < 2 * FishPelvicRayCount; ++i)
    strip.insert(strip.end(), {static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1),
                               static_cast<std::uint16_t>(i + 2)});
  layout.pieces.push_back(FinPart(AtlasPart::PelvicFin, RayVertices(f.LeftPelvicFin, FishPelvicRayCount, false),
                                  strip.data(), FishPelvicTriangleCount, RayPairs(FishPelvicRayCount, false)));

  // Vertex 0 is taken as the eye's centre and vertices 1 to 18 as its rim; the radius is their
  // mean distance in atlas pixels.
  layout.eyeCentre = ToAtlas(f.EyeVertices[0]);
  float sum = 0;
  for (int k = 1; k <= 18; ++k) {
    AtlasPoint p = ToAtlas(f.EyeVertices[k]);
    sum += std::hypot(p.x - layout.eyeCentre.x, p.y - layout.eyeCentre.y);
  }
  layout.eyeRadius = sum / 18.0f;

  // Gives 21 entries, both end rings included. Point 0 is the back line and point 8 the belly
  // line; the column comes from the back point alone. BodySpanAt interpolates between these
  // entries and needs the columns in ascending order.
  for (int r = 0; r <= 20; ++r) {
    layout.ringColumn.push_back(ToAtlas(f.BodyVertices[0][r][0]).x);
    layout.backRow.push_back(ToAtlas(f.BodyVertices[0][r][0]).y);
    layout.bellyRow.push_back(ToAtlas(f.BodyVertices[0][r][8]).y);
  }
  return layout;
}

// The layout holds copies of the positions, so the fish can be freed on return.
AtlasLayout BuildFishLayout() {
  std::unique_ptr<Fish> fish(new Fish());  // value-initialised: the zero-filled record the builder expects
  fish->BuildModel(0.0f, 0.0f, 0.0f, 0.0f);
  return LayoutFromFish(*fish);
}
