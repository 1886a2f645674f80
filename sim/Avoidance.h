// The steering forces the scene update hands to every fish before it swims: a
// push away from the plane of the picture blocks, up from the floor, back from
// the front limit, and away from the other fish of the school. All of them are
// computed from the positions the previous update left, before any fish moves;
// the stroke controller reads them in the same update.
#pragma once

#include "app/VectorMath.h"
#include "scene/Fish.h"

// Away from the plane z = 150 of the picture blocks: 300 within 50 of it,
// fading to 0 at 80.
Vec3 PlaneForceAt(const Vec3& position);
// (0, 300, 0) below BottomLimitY.
Vec3 FloorForceAt(const Vec3& position);
// (0, 0, 100) in front of FrontLimitZ.
Vec3 FrontWallForceAt(const Vec3& position);

// One pair's share of a fish's avoidance, before the final halving. offset is
// the other fish's position minus this fish's, distance its length, direction
// its unit vector (zero for a zero offset).
//
// Approach: only for a pair that came closer than prevDistance since the last
// update (step seconds ago), growing from 0 at 3 s to contact to 1/2 at contact.
Vec3 ApproachTerm(const Vec3& offset, float distance, const Vec3& direction, float prevDistance,
                  float step);
// Separation: for every other fish, stronger when close, and stronger for a
// fast fish (speed is this fish's).
Vec3 SeparationTerm(const Vec3& offset, float distance, const Vec3& direction, float speed);

// PlaneForce, FloorForce and FrontWallForce of all fish of the school.
void ComputeBoundaryForces(Fish* fish);
// AvoidanceForce of all fish, from PairOffsets/PairDistances of this update and
// PrevPairDistances of the last; then this update's distances become the last.
void ComputePairwiseAvoidance(Fish* fish);
// Both, in that order: the forces step of the scene update.
void ComputeSteeringForces(Fish* fish);
