// The fixed-function state the scene's drawing starts from, applied after
// every device creation and reset, and its counterpart.
#include <cmath>

#include "app/Angles.h"
#include "app/KeyClassify.h"
#include "app/VectorMath.h"
#include "app/win/App.h"
#include "app/win/DeviceCalls.h"
#include "sim/SceneGlobals.h"

namespace {

// Multiplies the texture by the second argument, for colour and alpha alike. In stage 0
// D3DTA_CURRENT stands for the diffuse colour, as there is no earlier stage to take a result from.
void SetStageModulate(IDirect3DDevice9* device, DWORD secondArgument) {
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, secondArgument);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_ALPHAARG2, secondArgument);
}

}  // namespace

// Works in two layers: a general set of states with a simple camera and light, then the scene's
// own values from the second SetStageModulate on. Where both set the same state the later call
// wins, so dithering ends up on and light 0 takes its values from Lights[0]. Moving a call across
// the font's step can change the result.
HRESULT App::ApplyDeviceStates() {
  IDirect3DDevice9* d = Device;

  SetStageModulate(d, D3DTA_DIFFUSE);
  d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  d->SetRenderState(D3DRS_DITHERENABLE, FALSE);
  d->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
  d->SetRenderState(D3DRS_ZENABLE, TRUE);
  d->SetRenderState(D3DRS_AMBIENT, 0x00555555);

  D3DXMATRIX m;
  SetWorld(d, *D3DXMatrixIdentity(&m));
  const D3DXVECTOR3 eye(30, 10, -30), at(0, 0, 0), up(0, 1, 0);
  d->SetTransform(D3DTS_VIEW, AsD3D(*D3DXMatrixLookAtLH(&m, &eye, &at, &up)));
  // Both sides are cast because integer division would turn 1920 by 1080 into 1. BackBufferDesc
  // must already describe the current back buffer, with a height above zero.
  const float aspect = static_cast<float>(BackBufferDesc.Width) / static_cast<float>(BackBufferDesc.Height);
  d->SetTransform(D3DTS_PROJECTION, AsD3D(*D3DXMatrixPerspectiveFovLH(&m, angles::QuarterPi, aspect, 1.0f, 100.0f)));

  D3DLIGHT9 light;
  MakeLight(light, D3DLIGHT_DIRECTIONAL, 0, -10, 0);
  d->SetLight(0, &light);
  d->LightEnable(0, TRUE);
  d->SetRenderState(D3DRS_LIGHTING, TRUE);

  // The font's own state blocks; drawing without them draws nothing, so a
  // failure here does not stop the scene.
  if (Font != nullptr) Font->CreateDrawState();

  SetStageModulate(d, D3DTA_CURRENT);
  d->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
  d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  d->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
  // State values are passed as DWORD, so a float goes in as its bit pattern; an ordinary
  // conversion would turn -0.25 into 0. The negative bias favours slightly more detailed mip
  // levels.
  d->SetSamplerState(0, D3DSAMP_MIPMAPLODBIAS, FloatBits(-0.25f));
  d->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
  d->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
  d->SetRenderState(D3DRS_DITHERENABLE, TRUE);
  d->SetRenderState(D3DRS_ZENABLE, TRUE);
  d->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  d->SetRenderState(D3DRS_LIGHTING, TRUE);
  d->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
  d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);

  d->SetRenderState(D3DRS_FOGENABLE, TRUE);
  // The masks keep a channel from spilling into its neighbour, and alpha is full. Red 10, green 20
  // and blue 30 give 0xFF0A141E.
  BackgroundColour = 0xFF000000u | (static_cast<std::uint32_t>(FogRed) & 0xFF) << 16 |
                     (static_cast<std::uint32_t>(FogGreen) & 0xFF) << 8 | (static_cast<std::uint32_t>(FogBlue) & 0xFF);
  d->SetRenderState(D3DRS_FOGCOLOR, BackgroundColour);
  d->SetRenderState(D3DRS_FOGSTART, FloatBits(0.0f));
  d->SetRenderState(D3DRS_FOGEND, FloatBits(1.0f));
  d->SetRenderState(D3DRS_FOGDENSITY, FloatBits(0.00145f));
  d->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
  // Table fog is worked out per pixel from depth, here rising linearly between the start and end
  // set above.
  d->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);

  MakeLight(Lights[0], D3DLIGHT_DIRECTIONAL, -1, -1, 0);
  MakeLight(Lights[1], D3DLIGHT_DIRECTIONAL, 1, -1, 0);
  // The colour must be cleared before SetLight, because the device takes a copy of the structure.
  // A later change to Lights has no effect until SetLight is called again.
  for (D3DLIGHT9& l : Lights) l.Diffuse.r = l.Diffuse.g = l.Diffuse.b = 0.0f;
  d->SetLight(0, &Lights[0]);
  d->SetLight(1, &Lights[1]);
  d->LightEnable(0, TRUE);
  d->LightEnable(1, TRUE);
  return 0;
}

// Only the font's state blocks are objects that need releasing; the other states are plain values
// held by the device. Direct3D 9 requires state blocks to be gone before a device reset, after
// which ApplyDeviceStates builds them again.
HRESULT App::ReleaseDeviceStates() {
  if (Font != nullptr) Font->ReleaseDrawState();
  return 0;
}
