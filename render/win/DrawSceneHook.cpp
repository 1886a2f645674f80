// The drawing hook: one whole frame, from the water colour, the camera and the
// head frames to the statistics line.
#include <cstring>

#include "app/KeyClassify.h"
#include "app/win/App.h"
#include "render/DepthSort.h"
#include "render/FloorMirror.h"
#include "render/FrameLighting.h"
#include "render/FrameLogic.h"
#include "render/RenderGlobals.h"
#include "render/win/DeviceCalls.h"
#include "scene/Fish.h"
#include "scene/SceneLayout.h"
#include "sim/SceneGlobals.h"

D3DXMATRIX ReflectionMatrix;

namespace {

constexpr float FogStart = 400.0f;
constexpr float FogEnd = 800.0f;
constexpr float FarPlane = 1500.0f;
constexpr std::uint32_t StatsTextColour = 0x80FFFFFF;
constexpr int StatsDrawBufferSize = 80;

void SetLightPair(IDirect3DDevice9* device, D3DLIGHT9 (&lights)[2], const Vec3& direction0,
                  const Vec3& direction1, const FrameLighting& lighting) {
  MakeLight(lights[0], D3DLIGHT_DIRECTIONAL, direction0.x, direction0.y, direction0.z);
  MakeLight(lights[1], D3DLIGHT_DIRECTIONAL, direction1.x, direction1.y, direction1.z);
  lights[0].Diffuse.r = lights[0].Diffuse.g = lights[0].Diffuse.b = lighting.Light0Level;
  lights[1].Diffuse.r = lights[1].Diffuse.g = lights[1].Diffuse.b = lighting.Light1Level;
  device->SetLight(0, &lights[0]);
  device->SetLight(1, &lights[1]);
}

// The lights seen in the mirror come from below, mirrored through the floor.
const Vec3 MirroredLight0(-100, 100, -50), MirroredLight1(100, 100, 30);
const Vec3 RealLight0(100, -100, 50), RealLight1(-100, -100, -30);

}  // namespace

HRESULT App::DrawScene() {
  RunFrameLogic(FishArray);
  return DrawFramePasses();
}

// Everything after the water colour, the camera and the head frames are settled.
HRESULT App::DrawFramePasses() {
  IDirect3DDevice9* d = Device;
  d->SetRenderState(D3DRS_FOGSTART, FloatBits(FogStart));
  d->SetRenderState(D3DRS_FOGEND, FloatBits(FogEnd));

  // Far to near, for the fish and, separately, for their mirror images.
  FrameDrawOrders orders;
  Vec3 positions[SchoolFishCount];
  for (int i = 0; i < SchoolFishCount; ++i) positions[i] = FishArray[i].Position;
  ComputeDrawOrders(positions, CameraEye, CameraLookAt, FloorHeight, orders);

  const FrameLighting lighting = FrameLightingAt(simTime, FogRed, FogGreen, FogBlue);
  d->SetRenderState(D3DRS_AMBIENT, lighting.Ambient);
  BackgroundColour = lighting.Background;
  d->SetRenderState(D3DRS_FOGCOLOR, BackgroundColour);

  d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BackgroundColour, 1.0f, 0);
  if (FAILED(d->BeginScene())) return 0;

  D3DXMATRIX view, projection;
  const Vec3 up(0, 1, 0);
  D3DXMatrixLookAtLH(&view, &CameraEye, &CameraLookAt, &up);
  const float aspect = static_cast<float>(BackBufferDesc.Width) / static_cast<float>(BackBufferDesc.Height);
  D3DXMatrixPerspectiveFovLH(&projection, CameraFov, aspect, CameraNear, FarPlane);
  d->SetTransform(D3DTS_VIEW, AsD3D(view));
  d->SetTransform(D3DTS_PROJECTION, AsD3D(projection));

  // The reflection under the floor: the mirror turns every winding around.
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  SetLightPair(d, Lights, MirroredLight0, MirroredLight1, lighting);
  ReflectionMatrix = MakeFloorReflection(FloorHeight);
  if (ReflectionsOn == 1 && SceneVariant == SceneVariantFull) DrawPictureBlocks(true);
  if (ReflectionsOn == 1 && (SceneVariant == SceneVariantMirroredFish || SceneVariant == SceneVariantFull)) {
    d->SetFVF(SceneVertexFvf);
    for (int n = 0; n < SchoolFishCount; ++n) DrawMirroredFish(orders.MirrorDrawOrder[n]);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  }

  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  SetLightPair(d, Lights, RealLight0, RealLight1, lighting);

  // The floor, translucent over the reflection; it follows the camera in
  // whole texture repeats.
  d->SetTexture(0, FloorTexture);
  D3DXMATRIX floorPlace;
  D3DXMatrixTranslation(&floorPlace, FloorSnap(CameraEye.x), 0.0f, FloorSnap(CameraEye.z));
  SetWorld(d, floorPlace);
  d->SetFVF(SceneVertexFvf);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, ReflectionsOn == 1 ? TRUE : FALSE);
  SetGreyMaterial(d, 1.0f, 0.6f);
  d->SetStreamSource(0, FloorVertexBuffer, 0, sizeof(SceneVertex));
  d->SetIndices(FloorIndexBuffer);
  d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 121, 0, 200);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);

  DrawPictureBlocks(false);
  if (MarkerGate == 1) DrawMarkerCubes();

  d->SetTexture(0, BodyAtlas);
  d->SetFVF(SceneVertexFvf);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  for (int n = 0; n < SchoolFishCount; ++n) DrawFish(orders.FishDrawOrder[n]);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);

  if (StatsTextToggle != 0) {
    // The font draws from its own buffer-sized copy; the copy is bounded so a
    // longer statistics text is cut instead of overrunning it.
    char text[StatsDrawBufferSize];
    std::strncpy(text, FrameStatsText, sizeof text - 1);
    text[sizeof text - 1] = '\0';
    Font->DrawString(2.0f, 0.0f, StatsTextColour, text, 0);
  }

  d->EndScene();
  return 0;
}
