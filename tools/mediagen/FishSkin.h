// The colours of the fish in the atlas: a trout-like body (olive, spotted back,
// a rosy band along the silver side, a pale belly, fine scales, a lateral line,
// gill cover, mouth and eye) and translucent fins with rays along the mesh's ray
// lines. Each returns colour and alpha for one texel centre in atlas pixels.
#pragma once

#include "tools/mediagen/AtlasLayout.h"
#include "tools/mediagen/Canvas.h"

// Body height at a column: rows of the back and belly lines.
struct BodySpan {
  float back, belly;
};
BodySpan BodySpanAt(const AtlasLayout& layout, float x);

// The skin without spots or markings, at column x and height t (0 back .. 1 belly);
// fins blend into it at their roots.
Rgba BodyBaseColour(const AtlasLayout& layout, float x, float t);
// The finished, opaque body skin (with the eye where the eye mesh samples).
Rgba BodySkin(const AtlasLayout& layout, float x, float y);
// A fin texel: piece parameters a (ray) and b (root 0 .. tip 1).
Rgba FinSkin(const AtlasLayout& layout, const AtlasPiece& piece, float x, float y, float a, float b);
