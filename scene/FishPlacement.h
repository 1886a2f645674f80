// Where the 18 fish of the school start, and the random choices the scene
// set-up makes with them. Each draw is one Rand() / 32767; the order of the
// draws is fixed: three per fish (x, y, z) for fish 0 to 17, then one for the
// colour phase, then one for the start waypoint - 56 in all.
#pragma once

#include <cstdint>

#include "app/VectorMath.h"
#include "scene/Fish.h"

constexpr int SchoolFishCount = 18;
constexpr int SchoolWaypointCount = 9;

// Fish 3 to 17 stand in a row 50 apart across x = -450..+450 (with up to 20 of
// jitter), between heights 10 and 150 and z -91 and -1; fish 0 to 2 form a
// small diagonal cluster beyond the picture row, near (50, 50, 310). Three
// draws: x, then y, then z.
Vec3 DrawFishStartPosition(int i);

// Builds every fish of a zero-filled block of SchoolFishCount records in index
// order at its drawn start position with heading 0, and records each start
// position in followers. 54 draws.
void PlaceAndBuildSchool(Fish* fish, Vec3 followers[SchoolFishCount]);

// distances[i][j] = |Position of fish j - Position of fish i|, the diagonal 0.
void MeasureStartDistances(const Fish* fish, float distances[SchoolFishCount][SchoolFishCount]);

// -1 when the draw exceeds one half, else +1. One draw.
std::int32_t DrawPalettePhase();

// truncate(u * 8.999): 0..8, a draw of 32767 giving 8. One draw.
std::int32_t DrawStartWaypoint();
