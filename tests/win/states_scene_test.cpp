// Scene set-up and release on a real device: failures at each stage leave only
// what the release hook frees, the buffers hold the geometry tables, and the
// device always ends with no references left (checked as each test ends).
#include <cstdlib>
#include <cstring>

#include "app/SceneVertex.h"
#include "app/win/App.h"
#include "render/SceneGlobalsReset.h"
#include "scene/FishPlacement.h"
#include "scene/SceneLayout.h"
#include "scene/StaticGeometry.h"
#include "scene/win/SceneSetUpSteps.h"
#include "tests/win/textures_test_device.h"

namespace {

// Builds and releases the scene's resources on a real device and checks what each outcome leaves
// behind. Some tests run the whole of App::CreateSceneResources and stop it at a chosen stage;
// another runs only the floor and cube steps and reads their buffers. The order the tests rely on
// is the fish block, then the school, then the image textures, then the layout. TearDown releases
// the scene and checks its fields for null before the base class closes the device, so this holds
// for each test, however it ended.
class SceneResources : public SceneAppOnDevice {
 protected:
  void TearDown() override {
    // The allocator is a global pointer that outlives the test; left as it was, a failing one
    // would reach the tests that run next.
    AllocateFishBlock = std::calloc;
    app_.DestroySceneResources();
    ExpectEverythingNull();
    SceneAppOnDevice::TearDown();
  }
  void ExpectEverythingNull() {
    EXPECT_EQ(app_.FishArray, nullptr);
    EXPECT_EQ(app_.FloorVertexBuffer, nullptr);
    EXPECT_EQ(app_.FloorIndexBuffer, nullptr);
    EXPECT_EQ(app_.CubeVertexBuffer, nullptr);
    EXPECT_EQ(app_.CubeIndexBuffer, nullptr);
    EXPECT_EQ(app_.EyeTexture, nullptr);
    EXPECT_EQ(app_.BodyAtlas, nullptr);
    EXPECT_EQ(app_.FloorTexture, nullptr);
    EXPECT_EQ(app_.BlockTexture, nullptr);
    for (IDirect3DTexture9* t : app_.PictureTextures) EXPECT_EQ(t, nullptr);
    if (app_.Font != nullptr) {
      EXPECT_EQ(app_.Font->Texture, nullptr);
    }
  }
};

TEST_F(SceneResources, NoMemoryForTheFishFailsBeforeAnythingIsBuilt) {
  // A lambda without captures converts to a plain function pointer, here with calloc's signature.
  AllocateFishBlock = [](std::size_t, std::size_t) -> void* { return nullptr; };
  EXPECT_EQ(app_.CreateSceneResources(), E_OUTOFMEMORY);
  EXPECT_EQ(app_.FishArray, nullptr);
  EXPECT_EQ(app_.EyeTexture, nullptr);
  EXPECT_EQ(FollowerPositions[0], Vec3(0, 0, 0)) << "a fish was placed into a missing block";
  EXPECT_EQ(PalettePhase, 1);
}

TEST_F(SceneResources, MissingImageResourceFailsAfterTheSchoolIsBuilt) {
  // This test program carries no "DDS" resources, so the first texture fails.
  EXPECT_EQ(app_.CreateSceneResources(), E_FAIL);
  // A failed build does not undo its earlier stages: the fish block and the glyph texture stay
  // until DestroySceneResources frees them.
  ASSERT_NE(app_.FishArray, nullptr);
  EXPECT_EQ(app_.FishArray[2].Position, FollowerPositions[2]);
  EXPECT_NE(FollowerPositions[2], Vec3(0, 0, 0));
  EXPECT_NE(app_.Font->Texture, nullptr);
  EXPECT_EQ(app_.EyeTexture, nullptr);
  EXPECT_EQ(app_.FloorVertexBuffer, nullptr);
  EXPECT_EQ(Waypoints[0], Vec3(0, 0, 0)) << "the layout comes after the textures";
}

TEST_F(SceneResources, ReleaseIsSafeTwiceAndOnANeverBuiltScene) {
  // Covers three states in turn: never built, left half built by a failure, and already released.
  // The release must return 0 in each.
  EXPECT_EQ(app_.DestroySceneResources(), 0);
  EXPECT_EQ(app_.CreateSceneResources(), E_FAIL);
  EXPECT_EQ(app_.DestroySceneResources(), 0);
  ExpectEverythingNull();
  EXPECT_EQ(app_.DestroySceneResources(), 0);
}

// Vertex and index buffers are separate interfaces with their own description types, hence the
// template. Desc appears in no parameter, so callers must name it. A failed ASSERT leaves only
// this function, and the calling test goes on.
template <typename Buffer, typename Desc>
void ExpectContents(Buffer* buffer, const void* table, std::size_t bytes) {
  Desc desc;
  ASSERT_EQ(buffer->GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Size, bytes);
  // Managed buffers survive a device reset, so they need no rebuilding after one.
  EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
  void* data = nullptr;
  // Offset 0 with size 0 locks the whole buffer.
  ASSERT_EQ(buffer->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(std::memcmp(data, table, bytes), 0);
  buffer->Unlock();
}

TEST_F(SceneResources, BuffersHoldTheFloorAndTheCube) {
  ASSERT_EQ(BuildFloorBuffers(app_), 0);
  ASSERT_EQ(app_.BuildCubeMesh(), 0);
  // Real arrays rather than pointers, so sizeof gives ExpectContents the full byte count of each
  // table.
  SceneVertex floor[FloorVertexCount], cube[CubeVertexCount];
  std::uint16_t floorIndices[FloorIndexCount], cubeIndices[CubeIndexCount];
  BuildFloorVertices(FloorHeight, floor);
  BuildFloorIndices(floorIndices);
  BuildCubeVertices(cube);
  BuildCubeIndices(cubeIndices);
  ExpectContents<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC>(app_.FloorVertexBuffer, floor, sizeof floor);
  ExpectContents<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC>(app_.FloorIndexBuffer, floorIndices, sizeof floorIndices);
  ExpectContents<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC>(app_.CubeVertexBuffer, cube, sizeof cube);
  ExpectContents<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC>(app_.CubeIndexBuffer, cubeIndices, sizeof cubeIndices);

  D3DVERTEXBUFFER_DESC vd;
  app_.FloorVertexBuffer->GetDesc(&vd);
  EXPECT_EQ(vd.FVF, SceneVertexFvf);
  // The two vertex buffers differ on purpose in this check: the floor's is write-only, the cube's
  // has no usage flags.
  EXPECT_EQ(vd.Usage, static_cast<DWORD>(D3DUSAGE_WRITEONLY));
  app_.CubeVertexBuffer->GetDesc(&vd);
  EXPECT_EQ(vd.Usage, 0u);
  D3DINDEXBUFFER_DESC id;
  app_.CubeIndexBuffer->GetDesc(&id);
  // Must agree with the 16-bit elements of the index tables, or the device would read two indices
  // as one.
  EXPECT_EQ(id.Format, D3DFMT_INDEX16);
  EXPECT_EQ(id.Usage, static_cast<DWORD>(D3DUSAGE_WRITEONLY));
}

}  // namespace
