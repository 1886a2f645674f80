/*
 * Places the floor grid under the eye and builds the matrix that reflects the scene in it.
 */
#include "render/FloorMirror.h"

#include <cmath>

// An eye at 50 gives 48, and one at -50 gives -48.
float FloorSnap(float eyeCoordinate) { return std::trunc(eyeCoordinate / FloorStep) * FloorStep; }

D3DXMATRIX MakeFloorReflection(float floorY) {
  const D3DXVECTOR3 a(0.0f, floorY, 0.0f), b(10.0f, floorY, 0.0f), c(0.0f, floorY, 10.0f);
  D3DXPLANE plane;
  D3DXPlaneFromPoints(&plane, &a, &b, &c);
  D3DXMATRIX m;
  D3DXMatrixReflect(&m, &plane);
  return m;
}
