// Far-to-near ordering of the fish and of their mirror images under the floor.
#pragma once

#include <cstdint>

#include "app/VectorMath.h"
#include "scene/FishPlacement.h"

// Sorts keys[lo..hi] (both ends inclusive) into descending order by a recursive
// quicksort and applies every exchange to order as well. Both scans stop on keys
// equal to the pivot, so equal keys are exchanged and the sort is not stable.
void SortByDepthDescending(std::int32_t* order, float* keys, int lo, int hi);

// The four per-frame arrays of the depth order. A plain value: the drawing
// hook keeps one on its stack, so nothing is allocated or left to free.
struct FrameDrawOrders {
  float FishDepthKeys[SchoolFishCount];
  std::int32_t FishDrawOrder[SchoolFishCount];
  float MirrorDepthKeys[SchoolFishCount];
  std::int32_t MirrorDrawOrder[SchoolFishCount];
};

// Keys are the distances along the normalised view direction (look-at minus
// eye) of each fish position and of its image mirrored in the plane
// y = floorY; both orders come out farthest first.
void ComputeDrawOrders(const Vec3 positions[SchoolFishCount], const Vec3& eye,
                       const Vec3& lookAt, float floorY, FrameDrawOrders& out);
