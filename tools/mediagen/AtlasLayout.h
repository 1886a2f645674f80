// Where each piece of the fish samples the body atlas, read from a built fish's
// own vertices, texture coordinates and index lists, in atlas pixels
// (x = u * 1024, y = v * 512). Painting from this layout keeps the picture on the
// mesh whatever the builder's numbers are.
#pragma once

#include <vector>

#include "tools/mediagen/Painters.h"

struct Fish;

struct AtlasPoint {
  float x, y;
};

// In painting priority order: where two pieces meet, the earlier one wins.
enum class AtlasPart { Body, TailFin, DorsalFin, AnalFin, PectoralFin, PelvicFin };

// a and b are two interpolated parameters of a vertex:
//   body:  a = ring index (0 snout .. 20 tail root), b = 0 on the back line .. 1 on the belly line;
//   fins:  a = ray index (fractional between rays), b = 0 at the root .. 1 at the tip.
struct AtlasVertex {
  AtlasPoint p;
  float a, b;
};
struct AtlasTriangle {
  AtlasVertex v[3];
};
struct AtlasSegment {
  AtlasPoint a, b;
};

struct AtlasPiece {
  AtlasPart part;
  std::vector<AtlasTriangle> triangles;
  std::vector<AtlasSegment> outline;            // edges of the piece that no other triangle shares
  std::vector<std::vector<AtlasPoint>> rays;    // fin rays from root to tip (empty for the body)
};

struct AtlasLayout {
  std::vector<AtlasPiece> pieces;
  AtlasPoint eyeCentre;
  float eyeRadius;
  // Rows of the back and belly lines, and the column, of each body ring.
  std::vector<float> ringColumn, backRow, bellyRow;
};

// The painted atlas's size, as the scale of the coordinates.
constexpr float AtlasWidthPx = static_cast<float>(BodyAtlasWidth);
constexpr float AtlasHeightPx = static_cast<float>(BodyAtlasHeight);

AtlasLayout LayoutFromFish(const Fish& fish);
// Builds one fish at rest and reads its layout.
AtlasLayout BuildFishLayout();
