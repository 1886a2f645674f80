// The scene's shared state: the globals that more than one part of the scene
// reads or writes - the set-up that seeds the school, the simulation and the
// drawing - each with the value it has when the program loads and keeps for
// the whole run. What only the simulation or only the drawing keeps lives with
// it (sim/SimGlobals.h, render/RenderGlobals.h); ResetSceneGlobals
// (render/SceneGlobalsReset.h) puts every one of them back to its load value.
#pragma once

#include <cstdint>

#include "app/GlobalList.h"
#include "app/VectorMath.h"
#include "scene/FishPlacement.h"  // SchoolFishCount, SchoolWaypointCount
#include "scene/SceneLayout.h"    // PictureCount
#include "sim/SceneCodes.h"

// The fixed step of the simulation: the float nearest 1/60 s.
constexpr float SimStep = 1.0f / 60.0f;

// The scene's tables, one entry per fish, pair of fish, waypoint or picture.
template <typename T>
using PerFish = T[SchoolFishCount];
template <typename T>
using PerFishPair = T[SchoolFishCount][SchoolFishCount];  // [i][j]: fish i, then fish j
template <typename T>
using PerWaypoint = T[SchoolWaypointCount];
template <typename T>
using PerPicture = T[PictureCount];

// X(type, name, load value)
#define SHARED_SCENE_GLOBALS(X)                                                                         \
  /* ---- The clock: the update advances it, the drawing steps by it ---- */                            \
  X(float, dt, 0.0f)      /* the step: 0 until the first update, then SimStep */                        \
  X(float, simTime, 0.0f) /* SimStepCount / 60 s as a float: what every reader of the clock uses */     \
                                                                                                        \
  /* ---- Modes and gates one side sets and the other obeys ---- */                                     \
  X(std::int32_t, FormationMode, FormationCircling) /* the update's; the overhead view aims by it */    \
  X(std::int32_t, CameraMode, ShotLongLens)         /* the shot kind; the update waits for its view */  \
  X(std::int32_t, OverheadSubMode, FirstSideView)   /* the long-lens shot's view */                     \
  X(std::int32_t, MarkerGate, 1) /* while 1 the drawing shows its start-up markers; updates clear it */ \
  /* +1: the next water colour targets are blue, -1 one of the other palettes; set-up draws it */       \
  X(std::int32_t, PalettePhase, 1)                                                                      \
  X(std::uint32_t, BackgroundColour, 0u) /* clear and fog colour, ARGB */                               \
                                                                                                        \
  /* ---- The school's placement and start, seeded by scene set-up ---- */                              \
  X(PerFish<Vec3>, FollowerPositions, {})   /* each fish's start position */                            \
  X(PerPicture<Vec3>, PicturePositions, {}) /* centres of the picture blocks */                         \
  X(PerWaypoint<Vec3>, Waypoints, {})       /* in front of the pictures */                              \
  X(std::int32_t, WaypointIndex, 0)         /* the current waypoint */                                  \
  X(Vec3, SchoolCentre, {})                 /* the point the school follows */                          \
  X(Vec3, SchoolCentreVelocity, {})                                                                     \
  X(Vec3, SchoolCentreCopy, {})             /* SchoolCentre after it moved: the swim targets' base */   \
  X(Vec3, CameraChasePoint, {})             /* follows the centre on a spring; the shots aim at it */   \
  X(Vec3, CameraChaseVelocity, {})                                                                      \
  /* the previous update's distances between the fish; set-up measures the start positions */           \
  X(PerFishPair<float>, PrevPairDistances, {})

SHARED_SCENE_GLOBALS(DECLARE_LISTED_GLOBAL)
