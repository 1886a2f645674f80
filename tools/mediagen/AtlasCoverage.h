// Which piece of the fish covers each atlas texel, with the piece's interpolated
// parameters there, and how far each texel lies from the nearest piece outline.
// Texture coordinates wrap (the anal fin reaches past v = 1), so every triangle
// is also laid down one atlas width or height away.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/mediagen/AtlasLayout.h"

struct AtlasCoverage {
  int width = 0, height = 0;
  std::vector<std::int8_t> part;       // AtlasPart of the covering piece, or -1
  std::vector<float> a, b;             // the piece's vertex parameters, interpolated
  std::vector<float> x, y;             // texel centre in the piece's own (unwrapped) frame
  std::vector<float> outlineDistance;  // to the nearest outline, at most OutlineReach
  std::vector<std::int8_t> nearestPart;  // piece of that outline, or -1 when none is within reach

  std::size_t Index(int px, int py) const { return static_cast<std::size_t>(py) * width + px; }
};

constexpr float OutlineReach = 4.0f;

AtlasCoverage CoverLayout(const AtlasLayout& layout, int width, int height);

// Distance from p to segment ab; along receives the distance from a of the
// nearest point.
float SegmentDistance(AtlasPoint p, AtlasPoint a, AtlasPoint b, float* along = nullptr);
