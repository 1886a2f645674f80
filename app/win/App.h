// The application: the framework plus the saver's own part (font, keyboard, the
// scene's device objects, lights and the fish array) and its hook overrides.
#pragma once
#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0800
#endif
#include <dinput.h>

#include "app/SceneVariant.h"
#include "app/win/AppFramework.h"
#include "app/win/TextureFont.h"

struct Fish;
struct FinPassChoice;

class App : public AppFramework {
 public:
  App();
  ~App() override;

  HRESULT AcceptDevice(const D3DCAPS9* caps, DWORD behaviourFlags,
                       D3DFORMAT backBufferFormat) override;
  HRESULT PrepareScene() override;
  HRESULT CreateSceneResources() override;
  HRESULT ApplyDeviceStates() override;
  HRESULT UpdateScene() override;
  HRESULT DrawScene() override;
  HRESULT ReleaseDeviceStates() override;
  HRESULT DestroySceneResources() override;
  HRESULT ShutdownScene() override;
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  HRESULT AcquireKeyboard(HWND window);
  void ReleaseKeyboard();

  // Scene set-up helpers (scene/win): a texture from a "DDS" resource of the
  // program, and the picture blocks' cube mesh.
  HRESULT LoadResourceTexture(IDirect3DDevice9* device, const char* name, IDirect3DTexture9** texture);
  HRESULT BuildCubeMesh();

  // Drawing (render/win): the frame's passes after the colour drift, the
  // camera director and the head frames, the picture blocks (through the
  // floor mirror when reflected), the start-up marker cubes, the fish and
  // their fins.
  HRESULT DrawFramePasses();
  void DrawPictureBlocks(bool reflected);
  void DrawMarkerCubes();
  void DrawMirroredFish(int fishIndex);
  void DrawFish(int fishIndex);
  void DrawEyeGloss(int fishIndex, bool leftEye);
  void DrawChosenFins(int fishIndex, const FinPassChoice& choice, uint8_t mirrored);
  void DrawFinsFromAboveFront(int fishIndex, uint8_t sideFlag, uint8_t mirrored);
  void DrawFinsFromAboveBehind(int fishIndex, uint8_t sideFlag, uint8_t mirrored);
  void DrawFinsFromBelowFront(int fishIndex, uint8_t sideFlag, uint8_t mirrored);
  void DrawFinsFromBelowBehind(int fishIndex, uint8_t sideFlag, uint8_t mirrored);

  // ---- Fields, in order ----
  TextureFont* Font;
  IDirectInput8A* DirectInput;
  IDirectInputDevice8A* Keyboard;
  IDirect3DVertexBuffer9* FloorVertexBuffer;
  IDirect3DIndexBuffer9* FloorIndexBuffer;
  IDirect3DVertexBuffer9* CubeVertexBuffer;
  IDirect3DIndexBuffer9* CubeIndexBuffer;
  D3DLIGHT9 Lights[2];
  IDirect3DTexture9* EyeTexture;
  IDirect3DTexture9* BodyAtlas;
  IDirect3DTexture9* FloorTexture;
  IDirect3DTexture9* PictureTextures[9];
  IDirect3DTexture9* BlockTexture;
  Fish* FishArray;
};
