// The scene's shared state: every global that more than one part of the scene
// reads or writes (set-up, update, drawing), with the value it has when the
// program loads. Each lives for the whole run; ResetSceneGlobals() puts all of
// them back to those values (tests start from it so they stay independent).
//
// The water colour FogRed/FogGreen/FogBlue is defined with the colour keys
// (app/KeyClassify.h) and reset here with the rest; SceneVariant and
// StatsTextToggle belong to the framework and are not touched.
#pragma once

#include <cstdint>

#include "app/KeyClassify.h"
#include "app/VectorMath.h"
#include "scene/FishPlacement.h"  // SchoolFishCount, SchoolWaypointCount
#include "scene/SceneLayout.h"    // PictureCount, FloorHeight

// ---- Simulation clock ----

// The fixed step: 0 until the first update, then the float nearest 1/60 s.
constexpr float SimStep = 1.0f / 60.0f;
extern float dt;
// Updates with positive elapsed time since load: the clock itself, exact for
// any run length.
extern std::int64_t SimStepCount;
// SimStepCount / 60 s as a float: what every reader of the clock uses.
extern float simTime;

// ---- Formation ----

extern float FormationTimer;          // 0: seconds since the last switch
extern float FormationSwitchTime;     // -1: FormationTimer beyond which it switches next
extern std::int32_t FormationMode;    // 1: 1 circling, 0 gathered
extern std::int32_t CirclingDirection;  // 1: +1 or -1, the sense of the circling
extern Vec3 FormationOffsets[SchoolFishCount];  // zero: target offset from the centre

// ---- School centre (seeded by scene set-up) ----

extern Vec3 Waypoints[SchoolWaypointCount];  // zero until set-up fills them
extern std::int32_t WaypointIndex;           // 0: the current waypoint
extern Vec3 SchoolCentre;                    // zero: the point the school follows
extern Vec3 SchoolCentreVelocity;            // zero
extern Vec3 SchoolCentreCopy;                // zero: SchoolCentre after it moved
extern float SchoolCentreSpeed;              // 0
extern std::int32_t SchoolResting;           // 1: resting at a waypoint
extern float RestTimer;                      // 11: seconds rested; -1 while travelling
extern float RestLength;                     // 10: length of this rest; 0 while travelling
extern Vec3 LegDirection;                    // zero: unit direction of the current leg
extern float LegMaxSpeed;                    // 0: speed limit of the current leg
extern float SchoolDamping;                  // 3: velocity damping of the steering

// ---- Camera chase point (seeded by scene set-up) ----

extern Vec3 CameraChasePoint;     // zero: follows the school centre on a spring
extern Vec3 CameraChaseVelocity;  // zero

// While 1, the drawing shows its start-up marker cubes; every update clears it.
extern std::int32_t MarkerGate;  // 1

// ---- Avoidance ----

extern Vec3 PairOffsets[SchoolFishCount][SchoolFishCount];  // [i][j]: fish j - fish i
extern float PairDistances[SchoolFishCount][SchoolFishCount];
// The previous update's PairDistances; seeded by set-up from the start positions.
extern float PrevPairDistances[SchoolFishCount][SchoolFishCount];
extern float BottomLimitY;  // 5: below it a fish is pushed up
extern float FrontLimitZ;   // -100: below it a fish is pushed back

// ---- Placement (filled by scene set-up) ----

extern Vec3 FollowerPositions[SchoolFishCount];  // each fish's start position
extern Vec3 PicturePositions[PictureCount];      // centres of the picture blocks

// ---- Colour drift ----

extern float ColourTimer;    // 10: seconds since the targets last changed
extern float ColourPeriod;   // 5: seconds from that change to the next
// 1: +1 the next targets are blue, -1 one of the other four palettes;
// set-up draws it at random.
extern std::int32_t PalettePhase;
extern std::int32_t FogTargetRed;    // 0
extern std::int32_t FogTargetGreen;  // 0
extern std::int32_t FogTargetBlue;   // 0

// ---- Camera director ----

extern std::int32_t CameraMode;       // 5: shot kind 5, 15, 40 or 54
extern std::int32_t OverheadSubMode;  // 2: kind 5's view, 1 overhead, 2 and 3 side
extern float ShotTimer;               // 0: seconds since the shot began
extern float ShotLength;              // -1: length of the current shot
extern float ShotRandoms[6];          // zero: the draws u0..u5 of the last shot change
extern float ShotStartChasePoint[2];  // zero: chase point x, y when the shot began
extern Vec3 CameraEye;                // zero
extern Vec3 CameraLookAt;             // zero
extern float CameraFov;               // 40: vertical field of view, radians
extern float CameraNear;              // 50

// ---- Frame ----

extern std::uint32_t BackgroundColour;  // 0: clear and fog colour, ARGB
extern std::uint8_t ReflectionsOn;      // 1: the mirrored passes are drawn

// Every global above, and the water colour, back to its load value.
void ResetSceneGlobals();
