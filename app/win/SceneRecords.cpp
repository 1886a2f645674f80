/*
 * Fills Direct3D material and light records, zeroing each one first so that fields not set here
 * hold no stale values.
 */
#include "app/win/SceneRecords.h"

#include <cstring>

#include "app/VectorMath.h"

void MakeMaterial(D3DMATERIAL9& material, float r, float g, float b, float a) {
  std::memset(&material, 0, sizeof material);
  material.Diffuse = {r, g, b, a};
  material.Ambient = {r, g, b, a};
}

void MakeLight(D3DLIGHT9& light, D3DLIGHTTYPE type, float x, float y, float z) {
  std::memset(&light, 0, sizeof light);
  light.Type = type;
  light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
  const D3DXVECTOR3 position(x, y, z);
  D3DXVECTOR3 direction;
  // Position (0, 3, 4) has length 5 and gives direction (0, 0.6, 0.8).
  D3DXVec3Normalize(&direction, &position);
  light.Direction = {direction.x, direction.y, direction.z};
  light.Position = {x, y, z};
  light.Range = 1000.0f;
}
