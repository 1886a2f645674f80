// The backgrounds of the nine test pictures, one hue each, each a function of the
// picture position (x, y in 0..1, y down) and the size of one texel (px),
// returning an opaque colour.
#pragma once

#include "tools/mediagen/Canvas.h"

Rgba PaintSunsetSea(float x, float y, float px);     // A: red
Rgba PaintDunes(float x, float y, float px);         // B: orange
Rgba PaintMeadow(float x, float y, float px);        // C: yellow-green
Rgba PaintForestRidges(float x, float y, float px);  // D: green
Rgba PaintLagoon(float x, float y, float px);        // E: teal
Rgba PaintMountainLake(float x, float y, float px);  // F: azure
Rgba PaintMoonlitSea(float x, float y, float px);    // G: blue
Rgba PaintCircles(float x, float y, float px);       // H: violet
Rgba PaintWaveBands(float x, float y, float px);     // I: magenta
