// Where a world point lands on the screen under the scene's camera (eye, look-at,
// field of view and near plane from the scene globals, far plane 1500), for the
// tests that read drawn frames back.
#pragma once

#include "app/VectorMath.h"
#include "render/SceneGlobalsReset.h"

struct ScreenPoint {
  int x = -1, y = -1;  // the pixel; -1, -1 behind the camera
  bool inFront = false;
};

inline ScreenPoint CameraPixel(const Vec3& p, int width, int height) {
  D3DXMATRIX view, projection;
  const Vec3 up(0, 1, 0);
  D3DXMatrixLookAtLH(&view, &CameraEye, &CameraLookAt, &up);
  D3DXMatrixPerspectiveFovLH(&projection, CameraFov, static_cast<float>(width) / height, CameraNear, 1500.0f);
  const D3DXMATRIX m = view * projection;
  D3DXVECTOR4 clip;
  D3DXVec3Transform(&clip, &p, &m);
  ScreenPoint s;
  if (clip.w <= 0) return s;
  s.inFront = true;
  s.x = static_cast<int>((clip.x / clip.w + 1.0f) * 0.5f * width);
  s.y = static_cast<int>((1.0f - clip.y / clip.w) * 0.5f * height);
  return s;
}

inline bool OnScreen(const ScreenPoint& s, int width, int height) {
  return s.inFront && s.x >= 0 && s.x < width && s.y >= 0 && s.y < height;
}
