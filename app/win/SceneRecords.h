// Small record builders the scene uses for its materials and lights.
#pragma once
#include <d3d9.h>

// Diffuse and ambient both (r, g, b, a); everything else zero.
void MakeMaterial(D3DMATERIAL9& material, float r, float g, float b, float a);
// Position (x, y, z), direction the same vector normalised (zero stays zero), white
// diffuse light with alpha 0, range 1000; everything else zero.
void MakeLight(D3DLIGHT9& light, D3DLIGHTTYPE type, float x, float y, float z);
