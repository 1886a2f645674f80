// Where things stand in the aquarium: the floor height, the two rows of picture
// blocks and the waypoints in front of them, between which the school travels.
#pragma once

#include "app/VectorMath.h"

constexpr int PictureCount = 9;

constexpr float FloorHeight = -20.0f;     // y of the floor grid and of the mirror plane
constexpr float PictureRowZ = 150.0f;     // z of every picture block
constexpr float LowerWaypointY = 40.0f;   // the upper waypoints are 100 higher

// Centres of the picture blocks: five in the lower row (y 30), four above
// (y 130) in the gaps between them.
void FillPicturePositions(Vec3 out[PictureCount]);

// Waypoint k sits in front of picture k, at z = 0 and 10 units above the
// picture's centre: the lower five at LowerWaypointY, the upper four 100 higher
// and, like their pictures, 100 further along x than lower picture k - 5.
void FillWaypoints(const Vec3 pictures[PictureCount], Vec3 out[PictureCount]);
