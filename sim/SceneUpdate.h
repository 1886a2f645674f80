// The scene update: one fixed step of the whole school per drawn frame. It
// reads as its phases, which tests may also run one at a time:
//   clock, formation switch, formation offsets, school centre, steering forces
//   (sim/Avoidance.h), end of the start-up markers, camera chase point, swim
//   targets, then every fish's own step.
//
// The clock and the step length reach every part of the update one way. What
// the update calls - the phases here and each fish's own operations
// (Fish::SimulateStep, the eyes, the skin, the fin strips) - takes no time
// argument and reads the clock (dt, simTime) once, on entry. Every stage
// beneath such an operation - in the fish's step the behaviour step and its
// stroke, the spine, the pectoral fin rigs (which the set-up also poses with a
// step of 0), the water forces and the rigid body - is handed the step as h,
// and the time too, and never reads the clock itself.
#pragma once

#include <cstdint>

#include "scene/Fish.h"

// dt = 1/60 s and the clock one step on, whatever the frame's real length.
void AdvanceSimClock();
// Gathered for 50 to 60 s, circling for 15 to 25 s, alternately; held back
// while the camera director shows its overhead view.
void SwitchFormation();
// FormationOffsets: an ellipse of 40 by 30 turning once every 20 s while
// circling, all zero while gathered.
void LayOutFormation();
// The school centre rests at a waypoint, then travels to another one.
void SteerSchoolCentre();
// The camera chase point follows the school centre on a damped spring.
void MoveCameraChasePoint();
// Every fish's SwimTarget around SchoolCentreCopy.
void SetSwimTargets(Fish* fish);
// One fish's own step: motion, eyes, skin and fin strips, in that order.
void StepFish(Fish& fish);

// The whole update of the SchoolFishCount fish. An elapsed time that is not
// positive changes nothing. Returns 0 on every path.
std::int32_t UpdateScene(Fish* fish, float elapsedTime);
