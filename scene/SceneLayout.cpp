/*
 * Sets nine pictures in two staggered rows and derives a waypoint for each from the pictures' x
 * positions.
 */
#include "scene/SceneLayout.h"

namespace {

constexpr float PictureX[PictureCount] = {-400, -200, 0, 200, 400, -300, -100, 100, 300};
constexpr float PictureY[PictureCount] = {30, 30, 30, 30, 30, 130, 130, 130, 130};
constexpr int LowerRowCount = 5;

}  // namespace

void FillPicturePositions(Vec3 out[PictureCount]) {
  for (int k = 0; k < PictureCount; ++k) out[k] = Vec3(PictureX[k], PictureY[k], PictureRowZ);
}

void FillWaypoints(const Vec3 pictures[PictureCount], Vec3 out[PictureCount]) {
  for (int k = 0; k < LowerRowCount; ++k) out[k] = Vec3(pictures[k].x, LowerWaypointY, 0);
  // Upper waypoints reuse the lower row's x: k = 5 gives -400 + 100 = -300, which equals
  // PictureX[5].
  for (int k = LowerRowCount; k < PictureCount; ++k)
    out[k] = Vec3(pictures[k - LowerRowCount].x + 100, LowerWaypointY + 100, 0);
}
