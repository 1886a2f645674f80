// The constant shape tables of the fish body, the same for every fish, held in
// double precision and evaluated once per fish when it is built.
#pragma once

#include "scene/Fish.h"

// Cubic Hermite curve through knots (x[i], y[i]) with slopes m[i], x ascending.
// The segment is found by starting at knot 1 and moving on while t > x[i]; the
// caller keeps t within [x[0], x[last]].
double HermiteEval(const double* x, const double* y, const double* m, double t);

constexpr int FishWidthKnotCount = 7;

// The body's width curve H(t) over the unscaled station t behind the head tip;
// the half-width there is (H(t) - 3.5) / 3.
extern const double FishWidthKnotT[FishWidthKnotCount];
extern const double FishWidthKnotValue[FishWidthKnotCount];
extern const double FishWidthKnotSlope[FishWidthKnotCount];

double FishWidthCurve(double t);

// Per body ring: station behind the head tip, and the heights of the back line,
// the belly line and the side line relative to the spine axis (unscaled).
extern const double FishRingStation[FishRingCount];
extern const double FishRingTop[FishRingCount];
extern const double FishRingBottom[FishRingCount];
extern const double FishRingCentre[FishRingCount];

// Full height of each unit mass slice (unscaled).
extern const double FishSliceHeight[FishMassSliceCount];
