// Each fish: its mirror image under the floor, and the fish itself with its
// two glossy eyes, each followed by the fin pass that suits where the camera
// stands.
#include "app/win/App.h"
#include "render/DepthSort.h"
#include "render/FinPassPlan.h"
#include "render/FishMatrices.h"
#include "render/RenderGlobals.h"
#include "render/win/DeviceCalls.h"
#include "scene/Fish.h"

namespace {

constexpr float EyeGlossAlpha = 0.3f;

void DrawBody(IDirect3DDevice9* device, const Fish& fish) {
  device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, FishBodyVertexCount, FishBodyProperTriangleCount,
                                 fish.BodyIndices, D3DFMT_INDEX16, fish.BodyVertices, sizeof(SceneVertex));
}

void DrawEye(IDirect3DDevice9* device, const Fish& fish) {
  device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, FishEyeVertexCount, FishEyeTriangleCount,
                                 fish.EyeIndices, D3DFMT_INDEX16, fish.EyeVertices, sizeof(SceneVertex));
}

}  // namespace

void App::DrawMirroredFish(int fishIndex) {
  IDirect3DDevice9* d = Device;
  const Fish& fish = FishArray[fishIndex];
  SetGreyMaterial(d, 1.0f, 1.0f);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  d->SetTexture(0, BodyAtlas);
  const D3DXMATRIX world = FishWorldMatrix(fish) * ReflectionMatrix;
  SetWorld(d, world);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  DrawBody(d, fish);

  d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  SetWorld(d, world);
  d->SetTexture(0, BodyAtlas);
  // The choice is made on the real fish, but the image is always seen from below.
  DrawChosenFins(fishIndex, ChooseFinPass(fish.Position - CameraEye, fish.ForwardAxis, fish.SideAxis, true), 1);
}

void App::DrawFish(int fishIndex) {
  IDirect3DDevice9* d = Device;
  const Fish& fish = FishArray[fishIndex];
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  SetGreyMaterial(d, 1.0f, 1.0f);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  d->SetTexture(0, BodyAtlas);
  const D3DXMATRIX world = FishWorldMatrix(fish);
  SetWorld(d, world);
  DrawBody(d, fish);

  SetGreyMaterial(d, 1.0f, 1.0f);
  SetWorld(d, LeftEyeWorldMatrix(fish, world));
  DrawEye(d, fish);
  DrawEyeGloss(fishIndex, true);

  SetWorld(d, RightEyeWorldMatrix(fish, world));
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);  // the mirrored mesh winds the other way
  DrawEye(d, fish);
  DrawEyeGloss(fishIndex, false);

  d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  SetWorld(d, world);
  d->SetTexture(0, BodyAtlas);
  DrawChosenFins(fishIndex, ChooseFinPass(fish.Position - CameraEye, fish.ForwardAxis, fish.SideAxis, false), 0);
}

// The fin pass of the quadrant chosen for the camera (a mirror image's choice is
// always one of the two from below).
void App::DrawChosenFins(int fishIndex, const FinPassChoice& choice, uint8_t mirrored) {
  switch (choice.Pass) {
    case FinPass::AboveFront: DrawFinsFromAboveFront(fishIndex, choice.SideFlag, mirrored); break;
    case FinPass::AboveBehind: DrawFinsFromAboveBehind(fishIndex, choice.SideFlag, mirrored); break;
    case FinPass::BelowFront: DrawFinsFromBelowFront(fishIndex, choice.SideFlag, mirrored); break;
    case FinPass::BelowBehind: DrawFinsFromBelowBehind(fishIndex, choice.SideFlag, mirrored); break;
  }
}

// The eye drawn a second time, translucent, with the gloss looked up from its
// camera-space normals; the eye's world matrix stays set.
void App::DrawEyeGloss(int fishIndex, bool leftEye) {
  IDirect3DDevice9* d = Device;
  d->SetTexture(0, EyeTexture);
  d->SetTransform(D3DTS_TEXTURE0, AsD3D(SphereMapTextureMatrix()));
  d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACENORMAL);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  SetGreyMaterial(d, 1.0f, EyeGlossAlpha);
  DrawEye(d, FishArray[fishIndex]);

  d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
  d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  if (leftEye) {
    d->SetTexture(0, BodyAtlas);
    SetGreyMaterial(d, 1.0f, 1.0f);
  }
}
