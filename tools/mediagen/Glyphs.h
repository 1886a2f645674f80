// Our own stroke font for the capital letters A to I, as polylines in a unit
// box (x to the right, y down, both 0..1), and a painter that draws one large
// letter with a soft dark outline so it reads on any picture.
#pragma once

#include <vector>

#include "tools/mediagen/Canvas.h"

struct GlyphPoint {
  float x, y;
};
using GlyphStroke = std::vector<GlyphPoint>;

// The strokes of letter 'A'..'I'; empty for any other character.
std::vector<GlyphStroke> GlyphStrokes(char letter);

// Distance from (x, y) (unit-box coordinates) to the nearest stroke centre line.
float GlyphDistance(const std::vector<GlyphStroke>& strokes, float x, float y);

// Draws the letter into the box with its top-left corner at (left, top) and the
// given height in pixels (the width is 0.8 of it). Stroke width and outline width
// are fractions of the height.
void DrawLetter(Canvas& canvas, char letter, float left, float top, float height,
                const Rgba& fill, const Rgba& outline);
