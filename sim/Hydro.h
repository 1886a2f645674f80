// The water acting on the moving body, and the rigid-body motion it causes.
// Every body segment and both pectoral fins feel a drag against their motion
// across the water; the sum and its turning moment, with a linear damping,
// move the fish in its swim plane, and the body's axes turn by the heading
// change, a damped pitch and a roll that rights the fish. There is no thrust
// term: the fish swims only by pushing its oscillating body against the water.
#pragma once

#include "sim/FishSimMath.h"
#include "sim/Spine.h"

struct Fish;

// A pectoral fin's ray 0, root and tip, in the swim plane.
struct FinChord {
  fishsim::PlanarPoint root, tip;
};

// Both fins' chords from what the rigs last wrote, turned into the swim plane
// by the fish's current heading.
struct FinChords {
  FinChord left, right;
};
FinChords FinChordsInSwimPlane(const Fish& fish);

// The planar force, the turning moment and the moment of inertia of one step.
struct WaterForces {
  float x, z;
  float turning;
  float inertia;
};

// The drag of the 24 body segments and the two fins, with the water damping.
// `before` holds the fin chords in the swim plane at the start of the step;
// the fins' current chords are read from the fish. Moves the slices' previous
// positions on to `slices`, and rebuilds VerticalForce and PitchTorque.
WaterForces ComputeWaterForces(Fish& fish, const SliceCentres& slices, const FinChords& before, float h);

// The planar rigid body, the yaw, pitch and righting roll of the axes, and the
// world position, from the forces of the step.
void MoveRigidBody(Fish& fish, const SliceCentres& slices, const WaterForces& forces, float h);
