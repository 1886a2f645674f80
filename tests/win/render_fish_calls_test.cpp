// What one fish's drawing asks of the device, recorded through a forwarding
// device: the pieces drawn from the fish record in each camera quadrant, with
// the cull mode, material alpha and texture in force at each draw call.
#include <windows.h>
#include <d3d9.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/win/App.h"
#include "render/FloorMirror.h"
#include "render/SceneGlobalsReset.h"
#include "render/win/DeviceCalls.h"
#include "scene/Fish.h"
#include "sim/SceneSetUp.h"
#include "tests/win/device_proxy.h"
#include "tests/win/window_device.h"

namespace {

// Names each draw call by the fish record's arrays that it draws from.
class DrawRecorder : public DeviceProxy {
 public:
  // The fish is held by reference because its arrays' addresses are what identify a piece; the two
  // textures serve only for comparison.
  DrawRecorder(IDirect3DDevice9* inner, const Fish& fish, IDirect3DBaseTexture9* atlas, IDirect3DBaseTexture9* gloss)
      : DeviceProxy(inner), fish_(fish), atlas_(atlas), gloss_(gloss) {}

  // One entry per draw call, separated by spaces, in call order. Record empties it before each
  // drawing.
  std::string log;

  HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override {
    // The last value set is kept, then passed on, so each draw call can be labelled with what was
    // in force. A state changed by other means, such as a state block, would go unnoticed.
    if (state == D3DRS_CULLMODE) cull_ = value;
    if (state == D3DRS_ALPHABLENDENABLE) blend_ = value;
    return DeviceProxy::SetRenderState(state, value);
  }
  HRESULT STDMETHODCALLTYPE SetMaterial(const D3DMATERIAL9* material) override {
    alpha_ = material->Diffuse.a;
    return DeviceProxy::SetMaterial(material);
  }
  HRESULT STDMETHODCALLTYPE SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) override {
    if (stage == 0) texture_ = texture;
    return DeviceProxy::SetTexture(stage, texture);
  }
  HRESULT STDMETHODCALLTYPE DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitives, const void* data,
                                            UINT stride) override {
    // Stays for a call that matches none of the known pieces, so an unexpected draw makes the
    // comparison fail.
    std::string piece = "?";
    if (type == D3DPT_TRIANGLESTRIP && primitives == 8 && stride == 32) {
      if (data == fish_.LeftPelvicFin) piece = "pelvic-L";
      if (data == fish_.RightPelvicFin) piece = "pelvic-R";
    }
    Note(piece);
    return DeviceProxy::DrawPrimitiveUP(type, primitives, data, stride);
  }
  HRESULT STDMETHODCALLTYPE DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertices,
                                                   UINT primitives, const void* indices, D3DFORMAT format,
                                                   const void* data, UINT stride) override {
    std::string piece = "?";
    if (type == D3DPT_TRIANGLELIST && minIndex == 0 && format == D3DFMT_INDEX16 && stride == 32) {
      // Drawing from user memory passes the arrays' own addresses, so pointer equality names the
      // array and the counts confirm its extent.
      const auto list = [&](const void* v, UINT count, const void* i, UINT triangles) {
        return data == v && vertices == count && indices == i && primitives == triangles;
      };
      if (list(fish_.BodyVertices, 468, fish_.BodyIndices, 640)) piece = "body";
      // Body and tail share one vertex array. The body takes 640 * 3 = 1920 indices, and the
      // tail's 160 triangles follow at offset 1920.
      if (list(fish_.BodyVertices, 468, fish_.BodyIndices + 1920, 160)) piece = "tail";
      if (list(fish_.EyeVertices, 37, fish_.EyeIndices, 54)) piece = "eye";
      if (list(fish_.AnalFinVertices, 12, fish_.AnalFinIndices, 10)) piece = "anal";
      // The same vertices with a second index array; only the index pointer tells the two apart.
      if (list(fish_.AnalFinVertices, 12, fish_.AnalFinIndicesReversed, 10)) piece = "anal-rev";
      if (list(fish_.DorsalFinVertices, 22, fish_.DorsalFinIndices, 20)) piece = "dorsal";
      if (list(fish_.DorsalFinVertices, 22, fish_.DorsalFinIndicesReversed, 20)) piece = "dorsal-rev";
      // Left and right share the index table, so here the vertex pointer decides.
      if (list(fish_.LeftPectoralMembrane, 18, PectoralMembraneIndices, 22)) piece = "membrane-L";
      if (list(fish_.RightPectoralMembrane, 18, PectoralMembraneIndices, 22)) piece = "membrane-R";
    }
    Note(piece);
    return DeviceProxy::DrawIndexedPrimitiveUP(type, minIndex, vertices, primitives, indices, format, data, stride);
  }

 private:
  // piece@cull/alpha/texture, with "+" after the alpha while blending is on.
  void Note(const std::string& piece) {
    const char* cull = cull_ == D3DCULL_CCW ? "ccw" : cull_ == D3DCULL_CW ? "cw" : cull_ == D3DCULL_NONE ? "none" : "?";
    // Exact comparison suffices, as the alpha is recorded just as it was set. An unlisted value
    // becomes a question mark and fails the test.
    const char* alpha = alpha_ == 1.0f ? "1" : alpha_ == 0.8f ? ".8" : alpha_ == 0.3f ? ".3" : "?";
    const char* texture = texture_ == atlas_ ? "body" : texture_ == gloss_ ? "gloss" : "?";
    if (!log.empty()) log += ' ';
    log += piece + "@" + cull + "/" + alpha + (blend_ ? "+" : "") + "/" + texture;
  }

  const Fish& fish_;
  IDirect3DBaseTexture9* atlas_;
  IDirect3DBaseTexture9* gloss_;
  // None of the starting cull, alpha and texture values has a label, so a piece drawn before one
  // of them is set shows a question mark.
  DWORD cull_ = 0, blend_ = 0;
  float alpha_ = -1.0f;
  IDirect3DBaseTexture9* texture_ = nullptr;
};

class FishDrawCalls : public WindowDeviceTest {
 protected:
  void SetUp() override {
    // A fatal failure inside a helper returns only from the helper; this wrapper stops SetUp as
    // well.
    ASSERT_NO_FATAL_FAILURE(
        OpenDevice({"fish calls test window", 64, 64, 64, 64, D3DFMT_D24S8, D3DCREATE_HARDWARE_VERTEXPROCESSING}));
    // The contents never matter, for the recorder only compares the texture addresses.
    ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &atlas_, nullptr), D3D_OK);
    ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &gloss_, nullptr), D3D_OK);
    ResetSceneGlobals();
    fish_ = static_cast<Fish*>(std::calloc(SchoolFishCount, sizeof(Fish)));
    ASSERT_NE(fish_, nullptr);
    SetUpSchool(fish_);
    ReflectionMatrix = MakeFloorReflection(FloorHeight);

    // Bound to fish 0, the only one that Record draws. The app gets the recorder in place of the
    // device, so its calls pass through here.
    recorder_ = new DrawRecorder(device_, fish_[0], atlas_, gloss_);
    app_.Device = recorder_;
    app_.FishArray = fish_;
    app_.BodyAtlas = atlas_;
    app_.EyeTexture = gloss_;
  }

  void TearDown() override {
    // app_ is destroyed only after TearDown, so it must not keep pointers to what is freed below.
    app_.Device = nullptr;
    app_.FishArray = nullptr;
    app_.BodyAtlas = app_.EyeTexture = nullptr;
    delete recorder_;
    std::free(fish_);
    ResetSceneGlobals();
    // The textures hold references on the device and so go before CloseDevice.
    if (atlas_ != nullptr) atlas_->Release();
    if (gloss_ != nullptr) gloss_->Release();
    CloseDevice();
  }

  // Puts the camera so that fish 0 lies at forward, side and up units of its
  // own axes from it (fish minus eye), and draws the fish or its image.
  std::string Record(float forward, float side, float up, bool mirrored) {
    const Fish& f = fish_[0];
    // Subtracting the offset turns the wanted fish minus eye into an eye position: with forward
    // -30 the eye lies 30 units ahead of the fish, and with up -10 it is 10 units above. Up is
    // along the world's y axis.
    CameraEye = f.Position - (f.ForwardAxis * forward + f.SideAxis * side + Vec3(0, up, 0));
    recorder_->log.clear();
    device_->BeginScene();
    if (mirrored)
      app_.DrawMirroredFish(0);
    else
      app_.DrawFish(0);
    device_->EndScene();
    return recorder_->log;
  }

  IDirect3DTexture9* atlas_ = nullptr;
  IDirect3DTexture9* gloss_ = nullptr;
  Fish* fish_ = nullptr;
  DrawRecorder* recorder_ = nullptr;
  App app_;
};

// The body and the two eyes, each eye again with its translucent gloss; the
// right eye is mirrored and so drawn with the opposite winding.
const std::string Head =
    "body@ccw/1/body eye@ccw/1/body eye@ccw/.3+/gloss eye@cw/1/body eye@cw/.3+/gloss ";

// Blending mixes a piece with what is already drawn, so the body and eyes come first and the other
// pieces follow from far to near. From the front the tail leads them, from behind it ends the
// list; from the left the right pelvic fin precedes the left one. A level camera gets the order
// for one below: dorsal fin before the membranes, pelvic fins after them.
TEST_F(FishDrawCalls, EachQuadrantDrawsTheFarFinsFirst) {
  struct Case {
    const char* camera;
    float forward, side, up;
    bool mirrored;
    std::string calls;
  } cases[] = {
      {"above, in front, on the left", -30, 20, -10, false,
       Head + "tail@ccw/1+/body anal-rev@none/1+/body pelvic-R@none/1+/body pelvic-L@none/1+/body "
              "membrane-R@none/1+/body dorsal-rev@none/.8+/body membrane-L@none/1+/body"},
      {"above, behind, on the right", 30, -20, -10, false,
       Head + "pelvic-L@none/1+/body pelvic-R@none/1+/body membrane-L@none/1+/body dorsal-rev@none/.8+/body "
              "membrane-R@none/1+/body anal@none/1+/body tail@ccw/1+/body"},
      {"below, in front, on the right", -30, -20, 10, false,
       Head + "tail@ccw/1+/body dorsal-rev@none/.8+/body anal-rev@none/1+/body membrane-L@none/1+/body "
              "membrane-R@none/1+/body pelvic-L@none/1+/body pelvic-R@none/1+/body"},
      {"level, behind, on the left", 30, 20, 0, false,
       Head + "dorsal@none/.8+/body membrane-L@none/1+/body membrane-R@none/1+/body pelvic-R@none/1+/body "
              "pelvic-L@none/1+/body anal@none/1+/body tail@ccw/1+/body"},
      // The image under the floor: no eyes, clockwise winding, and a pass for a
      // camera below the fish even when the camera is above it.
      {"mirrored, above, in front, on the left", -30, 20, -10, true,
       "body@cw/1/body tail@cw/1+/body dorsal-rev@none/.8+/body anal-rev@none/1+/body membrane-L@none/1+/body "
       "membrane-R@none/1+/body pelvic-R@none/1+/body pelvic-L@none/1+/body"},
      {"mirrored, above, behind, on the right", 30, -20, -10, true,
       "body@cw/1/body dorsal@none/.8+/body membrane-L@none/1+/body membrane-R@none/1+/body pelvic-L@none/1+/body "
       "pelvic-R@none/1+/body anal@none/1+/body tail@cw/1+/body"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.calls, Record(c.forward, c.side, c.up, c.mirrored)) << c.camera;
}

}  // namespace
