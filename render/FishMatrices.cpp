/*
 * Builds matrices for row vectors, so products apply from left to right and the translation sits
 * in the last row. An eye is rolled, turned, moved to its place in the body frame and then carried
 * into the world by the fish's matrix, which the caller has to compute first.
 */
#include "render/FishMatrices.h"

#include "render/HeadFrame.h"
#include "scene/Fish.h"

D3DXMATRIX FishWorldMatrix(const Fish& fish) {
  const Vec3& s = fish.SideAxis;
  const Vec3& u = fish.UpAxis;
  const Vec3& f = fish.ForwardAxis;
  const Vec3& p = fish.Position;
  return D3DXMATRIX(s.x, s.y, s.z, 0.0f,
                    u.x, u.y, u.z, 0.0f,
                    f.x, f.y, f.z, 0.0f,
                    p.x, p.y, p.z, 1.0f);
}

D3DXMATRIX LeftEyeWorldMatrix(const Fish& fish, const D3DXMATRIX& fishWorld) {
  const float h = HeadYaw(fish);
  D3DXMATRIX roll, yaw, place;
  D3DXMatrixRotationZ(&roll, fish.EyeRoll);
  D3DXMatrixRotationY(&yaw, fish.EyeYaw - h);
  const Vec3& e = fish.LeftEyePosition;
  D3DXMatrixTranslation(&place, e.x, e.y, e.z);
  return roll * yaw * place * fishWorld;
}

D3DXMATRIX RightEyeWorldMatrix(const Fish& fish, const D3DXMATRIX& fishWorld) {
  const float h = HeadYaw(fish);
  D3DXMATRIX roll, mirror, yaw, place;
  D3DXMatrixRotationZ(&roll, fish.EyeRoll);
  D3DXMatrixScaling(&mirror, -1.0f, 1.0f, 1.0f);
  // Mirroring comes before this turn, so the eye's own yaw changes sign while the head's keeps it,
  // and the two eyes move symmetrically.
  D3DXMatrixRotationY(&yaw, -h - fish.EyeYaw);
  const Vec3& e = fish.RightEyePosition;
  D3DXMatrixTranslation(&place, e.x, e.y, e.z);
  return roll * mirror * yaw * place * fishWorld;
}

D3DXMATRIX SphereMapTextureMatrix() {
  return D3DXMATRIX(0.5f, 0.0f, 0.0f, 0.0f,
                    0.0f, -0.5f, 0.0f, 0.0f,
                    0.0f, 0.0f, 1.0f, 0.0f,
                    0.5f, 0.5f, 0.0f, 1.0f);
}
