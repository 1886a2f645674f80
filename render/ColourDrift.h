// The slow drift of the water colour (FogRed, FogGreen, FogBlue): every 30 to
// 60 simulated seconds new target colours, alternately from a blue palette and
// from one of four others; the colour walks one unit per frame toward them.
#pragma once

// One frame's step; the drawing runs it before anything else.
void ColourDrift();

// New targets from the palette PalettePhase names, then the phase flips.
void DrawColourTargets();
