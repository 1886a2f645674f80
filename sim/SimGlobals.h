// The simulation's own state between updates: what only the school's update
// reads and writes, each with the value it has when the program loads.
#pragma once

#include <cstdint>

#include "app/GlobalList.h"
#include "app/VectorMath.h"
#include "sim/SceneGlobals.h"  // PerFish, PerFishPair

// X(type, name, load value)
#define SIM_GLOBALS(X)                                                                                  \
  /* updates with positive elapsed time since load: the clock itself, exact for any run length */       \
  X(std::int64_t, SimStepCount, 0)                                                                      \
                                                                                                        \
  /* ---- Formation ---- */                                                                             \
  X(float, FormationTimer, 0.0f)         /* seconds since the last switch */                            \
  X(float, FormationSwitchTime, -1.0f)   /* FormationTimer beyond which it switches next */             \
  X(std::int32_t, CirclingDirection, 1)  /* +1 or -1, the sense of the circling */                      \
  X(PerFish<Vec3>, FormationOffsets, {}) /* target offset from the centre */                            \
                                                                                                        \
  /* ---- School centre ---- */                                                                         \
  X(float, SchoolCentreSpeed, 0.0f)                                                                     \
  X(std::int32_t, SchoolResting, 1) /* resting at a waypoint */                                         \
  X(float, RestTimer, 11.0f)        /* seconds rested; -1 while travelling */                           \
  X(float, RestLength, 10.0f)       /* length of this rest; 0 while travelling */                       \
  X(Vec3, LegDirection, {})         /* unit direction of the current leg */                             \
  X(float, LegMaxSpeed, 0.0f)       /* speed limit of the current leg */                                \
  X(float, SchoolDamping, 3.0f)     /* velocity damping of the steering */                              \
                                                                                                        \
  /* ---- Avoidance ---- */                                                                             \
  X(PerFishPair<Vec3>, PairOffsets, {}) /* [i][j]: fish j - fish i */                                   \
  X(PerFishPair<float>, PairDistances, {})                                                              \
  X(float, BottomLimitY, 5.0f)   /* below it a fish is pushed up */                                     \
  X(float, FrontLimitZ, -100.0f) /* below it a fish is pushed back */

SIM_GLOBALS(DECLARE_LISTED_GLOBAL)
