/*
 * Evaluates the body's width as a piecewise cubic and holds the shape tables, in design units. The
 * four ring tables share one index, so moving a station means adjusting top, bottom and centre at
 * the same place.
 */
#include "scene/FishProfiles.h"

double HermiteEval(const double* x, const double* y, const double* m, double t) {
  // A t exactly on an inner knot stays in the segment that ends there: t = 9 stops at i = 3.
  int i = 1;
  while (t > x[i]) ++i;
  const double x0 = x[i - 1], x1 = x[i];
  const double y0 = y[i - 1], y1 = y[i];
  const double m0 = m[i - 1], m1 = m[i];
  const double h = x1 - x0;
  const double d = t - x0;
  // a and b make the cubic reach y1 with slope m1 at d = h; y0 and m0 already fix its start.
  const double a = (2.0 * y0 - 2.0 * y1 + h * m0 + h * m1) / (h * h * h);
  const double b = (-3.0 * y0 + 3.0 * y1 - 2.0 * h * m0 - h * m1) / (h * h);
  return a * d * d * d + b * d * d + m0 * d + y0;
}

const double FishWidthKnotT[FishWidthKnotCount] = {0, 0.1, 3.5, 9, 16.3, 20.4, 25};
// The half-width peaks near the knot at t = 9, (8.1 - 3.5) / 3 = 1.53, and the last value, 3.5,
// brings it to zero.
const double FishWidthKnotValue[FishWidthKnotCount] = {4.3, 5, 7.55, 8.1, 6, 4, 3.5};
const double FishWidthKnotSlope[FishWidthKnotCount] = {4, 2.5, 0.37, 0, -0.42, -0.2, 0};

double FishWidthCurve(double t) {
  return HermiteEval(FishWidthKnotT, FishWidthKnotValue, FishWidthKnotSlope, t);
}

// Stations stay within 0 to 25, the range of the width knots.
const double FishRingStation[FishRingCount] = {
    0,  0.05, 0.5, 1,  2,  3.2, 4.4, 5.6,  6.5,  8.5, 10.5, 12.5, 14,
    15, 16,   17,  18, 19, 19.3, 19.5, 20, 21,   22,  23,   24,   25};
const double FishRingTop[FishRingCount] = {
    0,    0.3,  0.86, 1.33, 2.07, 2.74, 3.25, 3.56, 3.68, 3.8,  3.72, 3.43, 3.08,
    2.79, 2.44, 2.08, 1.75, 1.5,  1.5,  1.52, 1.69, 2.13, 2.71, 3.23, 3.72, 4.17};
const double FishRingBottom[FishRingCount] = {
    0,    -0.2,  -0.52, -0.76, -1.14, -1.48, -1.79, -1.97, -2.0, -2.0, -2.05, -1.99, -1.75,
    -1.5, -1.18, -0.86, -0.6,  -0.37, -0.4,  -0.52, -0.81, -1.36, -2.0, -2.5, -2.9, -3.3};
const double FishRingCentre[FishRingCount] = {
    0,   0,   0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.6, 0.6, 0.6, 0.6,
    0.6, 0.6, 0.6,  0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6, 0.6};

const double FishSliceHeight[FishMassSliceCount] = {
    1.38, 2.71, 3.69, 4.43, 5.10, 5.49, 5.68, 5.79, 5.80, 5.81, 5.77, 5.69, 5.50,
    5.05, 4.59, 3.98, 3.28, 2.64, 2.11, 2.04, 2.95, 4.14, 5.24, 6.17, 7.05};
