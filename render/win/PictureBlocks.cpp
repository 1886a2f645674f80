// The nine picture blocks and the start-up marker cubes, all drawn from the
// unit cube: face 0 (facing -z, toward the cameras) first, then faces 1 to 5.
#include "app/win/App.h"
#include "render/win/DeviceCalls.h"
#include "scene/SceneLayout.h"
#include "scene/StaticGeometry.h"
#include "sim/SceneGlobals.h"

namespace {

constexpr float PictureBlockScale = 100.0f;
constexpr float PictureFaceGrey = 0.9f;

// Row vectors apply the left matrix first, so the cube is scaled about its own origin and then
// moved. In the other order a scale of 100 would also turn a position of 10 into 1000.
D3DXMATRIX ScaledAt(float scale, const Vec3& position) {
  D3DXMATRIX scaling, translation;
  D3DXMatrixScaling(&scaling, scale, scale, scale);
  D3DXMatrixTranslation(&translation, position.x, position.y, position.z);
  return scaling * translation;
}

void BindCube(IDirect3DDevice9* device, IDirect3DVertexBuffer9* vertices, IDirect3DIndexBuffer9* indices) {
  device->SetIndices(indices);
  // The world matrix scales normals along with positions; without renormalising, a cube scaled by
  // 100 would be lit far too brightly.
  device->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
  device->SetStreamSource(0, vertices, 0, sizeof(SceneVertex));
  device->SetFVF(SceneVertexFvf);
}

}  // namespace

// For the reflected pass the caller must already have set ReflectionMatrix, the mirrored lights
// and clockwise culling, as none of them is set here.
void App::DrawPictureBlocks(bool reflected) {
  IDirect3DDevice9* d = Device;
  for (int k = 0; k < PictureCount; ++k) {
    d->SetTexture(0, nullptr);
    D3DXMATRIX world = ScaledAt(PictureBlockScale, PicturePositions[k]);
    if (reflected) world = world * ReflectionMatrix;
    SetWorld(d, world);
    BindCube(d, CubeVertexBuffer, CubeIndexBuffer);

    SetGreyMaterial(d, PictureFaceGrey, 1.0f);
    d->SetTexture(0, PictureTextures[k]);
    // Face 0 alone carries the picture: vertices 0-3 and indices 0-5.
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2);

    SetGreyMaterial(d, 1.0f, 1.0f);
    d->SetTexture(0, BlockTexture);
    // The other five faces use vertices 4-23 and start at index 6, just past the two triangles of
    // face 0.
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 20, 6, 10);
  }
}

void App::DrawMarkerCubes() {
  IDirect3DDevice9* d = Device;
  const auto marker = [&](const Vec3& position, float scale, float grey) {
    // With no texture bound, the grey material alone gives the marker its colour, so one draw can
    // cover all six faces.
    d->SetTexture(0, nullptr);
    SetWorld(d, ScaledAt(scale, position));
    BindCube(d, CubeVertexBuffer, CubeIndexBuffer);
    SetGreyMaterial(d, grey, 1.0f);
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, CubeVertexCount, 0, CubeIndexCount / 3);
  };
  for (const Vec3& follower : FollowerPositions) marker(follower, 1.0f, 0.5f);
  marker(CameraChasePoint, 3.0f, 0.65f);
  marker(SchoolCentreCopy, 5.0f, 0.5f);
}
