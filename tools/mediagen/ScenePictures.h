// The nine scenes users see on the picture blocks, each a function of the
// picture position (x, y in 0..1, y down) and the size of one texel (px),
// returning an opaque colour. None carries a letter or a mark.
#pragma once

#include "tools/mediagen/Canvas.h"

Rgba PaintCoralReef(float x, float y, float px);
Rgba PaintTropicalBeach(float x, float y, float px);
Rgba PaintEveningSea(float x, float y, float px);
Rgba PaintJellyfish(float x, float y, float px);
Rgba PaintAlpineLake(float x, float y, float px);
Rgba PaintMorningForest(float x, float y, float px);
Rgba PaintAurora(float x, float y, float px);
Rgba PaintCloudSea(float x, float y, float px);
Rgba PaintMarbledInk(float x, float y, float px);
