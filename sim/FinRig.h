// The pectoral fin rigs. A fin is a rig of five rays, never drawn, and a drawn
// membrane of five rows laid along the body. Each rig pins three body vertices
// at the fin's base to the current spine, spreads the ray roots along that
// base, raises each ray by its elevation, and lays each membrane row in two or
// three stretches that bend toward fixed body vertices behind the fin.
#pragma once

// Headings measure a horizontal direction from straight back (-z): for the
// left fin a heading a is the direction (-sin a, -cos a) in (x, z), so pi/2
// points out to the left; for the right fin (sin a, -cos a).

// The heading of the direction (x, y, z). The ratio is taken over the full
// three-dimensional length; a zero direction gives 3 pi / 2.
float FinAngleLeft(float x, float y, float z);
float FinAngleRight(float x, float y, float z);

// The planar offset (dx, dz) of length r at heading a.
void FinOffsetLeft(float a, float r, float* dx, float* dz);
void FinOffsetRight(float a, float r, float* dx, float* dz);
