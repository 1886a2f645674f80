// The body's rest shape: 26 cross-section rings of 9 points on the right half,
// from unit half circles stretched to the height and width profiles.
#include <cmath>

#include "app/Angles.h"
#include "scene/Fish.h"
#include "scene/FishGeometry.h"
#include "scene/FishProfiles.h"

namespace {

using angles::DegreesToRadiansDouble;
using angles::PiDouble;

// Angle of point j from the back line (0) over the side to the belly line (pi).
double RingPointAngle(int ring, int point) {
  // Rings 7 and 8 carry the pectoral fin roots and get hand-placed side points.
  if ((ring == 7 || ring == 8) && point >= 4 && point <= 7) {
    static const double fixedDegrees[4] = {101.0, 131.0, 135.0, 157.5};
    return fixedDegrees[point - 4] * DegreesToRadiansDouble;
  }
  if (point == 1) return 0.8 * PiDouble / 8.0;
  if (point == 2) return 1.3 * PiDouble / 8.0;
  return point * PiDouble / 8.0;
}

// How much the upper points bulge toward the back.
double BackBulge(int ring) {
  if (ring <= 5) return 1.0;
  if (ring == 6) return 0.5;
  return 0.0;
}

}  // namespace

void Fish::BuildBodyRings() {
  const double scale = DesignUnitScale(*this);
  for (int r = 0; r < FishRingCount; ++r) {
    const float z = static_cast<float>(-FishRingStation[r]);
    double width = (FishWidthCurve(-z) - 3.5) / 3.0;
    if (r >= 20) width = 0.0;  // the tail fin is flat
    if (r == 18) width *= 0.85;
    if (r == 19) width *= 0.75;

    const double top = FishRingTop[r], bottom = FishRingBottom[r], centre = FishRingCentre[r];
    for (int j = 0; j < FishRingPointCount; ++j) {
      const double theta = RingPointAngle(r, j);
      double x = std::sin(theta);
      double y = std::cos(theta);
      if (j == 3 && r >= 6) x *= 0.95;
      if (j <= 3) {
        const double y2 = y * y, y4 = y2 * y2;
        x *= BackBulge(r) * (y4 * y4) + 1.0;
      }
      y = (y > 0.0) ? centre + y * (top - centre) : centre + y * (centre - bottom);
      x *= width;
      RingRestPoints[r][j] = Vec3(static_cast<float>(x * scale), static_cast<float>(y * scale),
                                  static_cast<float>(z * scale));
    }
  }
}
