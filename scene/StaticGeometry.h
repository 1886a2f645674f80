// The fixed geometry of the aquarium: the floor grid and the unit cube that
// becomes each picture block. The tables are built here, on the CPU; the scene
// set-up copies them into managed vertex and index buffers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/SceneVertex.h"

// Floor grid: 11 x 11 vertices, cells 240 units wide, centred on the origin.
constexpr int FloorGridSide = 11;
constexpr int FloorVertexCount = FloorGridSide * FloorGridSide;                    // 121
constexpr int FloorTriangleCount = 2 * (FloorGridSide - 1) * (FloorGridSide - 1);  // 200
constexpr int FloorIndexCount = 3 * FloorTriangleCount;                           // 600
constexpr float FloorCellSize = 240.0f;
constexpr float FloorHalfWidth = FloorCellSize * (FloorGridSide - 1) / 2;          // 1200
constexpr float FloorTextureRepeat = 10.0f;  // the floor picture repeats ten times per cell
constexpr std::size_t FloorVertexBytes = FloorVertexCount * sizeof(SceneVertex);  // 3,872
constexpr std::size_t FloorIndexBytes = FloorIndexCount * sizeof(std::uint16_t);  // 1,200

// Unit cube: 6 faces of 4 vertices, side 1, centred on the origin. Face 0
// faces -z, toward the waypoints, and carries the picture.
constexpr int CubeFaceCount = 6;
constexpr int CubeVertexCount = 4 * CubeFaceCount;  // 24
constexpr int CubeIndexCount = 6 * CubeFaceCount;   // 36
constexpr std::size_t CubeVertexBytes = CubeVertexCount * sizeof(SceneVertex);  // 768
constexpr std::size_t CubeIndexBytes = CubeIndexCount * sizeof(std::uint16_t);  // 72

// Vertex r = 11k + m of row k and column m: position (240m - 1200, floorY,
// 1200 - 240k), normal up, texture coordinate (10m, 10k).
void BuildFloorVertices(float floorY, SceneVertex out[FloorVertexCount]);

// Two triangles per cell, (r + 11, r, r + 12) and (r + 12, r, r + 1): both face
// up under the device's clockwise-front rule.
void BuildFloorIndices(std::uint16_t out[FloorIndexCount]);

// Each face's vertices in the order (0,1), (0,0), (1,1), (1,0) of texture
// coordinates, front side outward.
void BuildCubeVertices(SceneVertex out[CubeVertexCount]);

// Face f: 4f, 4f+1, 4f+2, 4f+3, 4f+2, 4f+1.
void BuildCubeIndices(std::uint16_t out[CubeIndexCount]);
