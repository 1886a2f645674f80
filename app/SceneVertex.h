// The one vertex layout of the scene: every vertex buffer and every vertex array
// the scene draws from uses it, with 16-bit indices.
#pragma once

#include <cstdint>

#include "app/VectorMath.h"

struct SceneVertex {
  Vec3 Position;
  Vec3 Normal;
  float Tu, Tv;  // texture coordinate
};
static_assert(sizeof(SceneVertex) == 32, "SceneVertex is drawn with a stride of 32 bytes");

// XYZ | NORMAL | TEX1 in Direct3D's flexible vertex format bits.
constexpr std::uint32_t SceneVertexFvf = 0x112;
