// The floor's place under the camera and the mirror through its plane.
#pragma once

#include "app/VectorMath.h"

// One repeat of the floor texture on the floor grid, in world units.
constexpr float FloorStep = 24.0f;

// x and z of the floor grid's translation: the eye's x and z truncated toward
// zero to whole floor steps, so the grid follows the camera while its pattern
// keeps its place in the world.
float FloorSnap(float eyeCoordinate);

// The reflection through the horizontal plane y = floorY, built from a plane
// through three of its points: (x, y, z) goes to (x, 2 floorY - y, z).
D3DXMATRIX MakeFloorReflection(float floorY);
