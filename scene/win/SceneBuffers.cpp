// The floor grid and the picture blocks' cube in managed vertex and index
// buffers; the tables come from scene/StaticGeometry.
#include <cstring>

#include "app/SceneVertex.h"
#include "scene/SceneLayout.h"
#include "scene/StaticGeometry.h"
#include "scene/win/SceneSetUpSteps.h"

namespace {

// Copies the table between Lock and Unlock; a failed lock returns its code before anything is
// written. The buffer must hold at least bytes, and a lockSize of 0 locks all of it.
HRESULT Fill(IDirect3DVertexBuffer9* buffer, UINT lockSize, const void* data, std::size_t bytes) {
  void* target = nullptr;
  const HRESULT result = buffer->Lock(0, lockSize, &target, 0);
  if (FAILED(result)) return result;
  std::memcpy(target, data, bytes);
  buffer->Unlock();
  return 0;
}

HRESULT Fill(IDirect3DIndexBuffer9* buffer, const void* data, std::size_t bytes) {
  void* target = nullptr;
  const HRESULT result = buffer->Lock(0, 0, &target, 0);
  if (FAILED(result)) return result;
  std::memcpy(target, data, bytes);
  buffer->Unlock();
  return 0;
}

}  // namespace

// Each buffer goes straight into its App field, so after a failure the ones already created stay
// there until App::DestroySceneResources releases them.
HRESULT BuildFloorBuffers(App& app) {
  SceneVertex vertices[FloorVertexCount];
  BuildFloorVertices(FloorHeight, vertices);
  // Managed buffers keep a system-memory copy and survive a device reset, so the table on the
  // stack is needed only until it has been copied.
  HRESULT result = app.Device->CreateVertexBuffer(FloorVertexBytes, D3DUSAGE_WRITEONLY, SceneVertexFvf,
                                                  D3DPOOL_MANAGED, &app.FloorVertexBuffer, nullptr);
  if (FAILED(result)) return result;
  result = Fill(app.FloorVertexBuffer, FloorVertexBytes, vertices, sizeof vertices);
  if (FAILED(result)) return result;

  std::uint16_t indices[FloorIndexCount];
  BuildFloorIndices(indices);
  if (FAILED(app.Device->CreateIndexBuffer(FloorIndexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                           &app.FloorIndexBuffer, nullptr)))
    return E_FAIL;
  return Fill(app.FloorIndexBuffer, indices, sizeof indices);
}

// Same steps as for the floor, but a failing index buffer creation returns the device's own code
// here.
HRESULT App::BuildCubeMesh() {
  SceneVertex vertices[CubeVertexCount];
  BuildCubeVertices(vertices);
  HRESULT result =
      Device->CreateVertexBuffer(CubeVertexBytes, 0, SceneVertexFvf, D3DPOOL_MANAGED, &CubeVertexBuffer, nullptr);
  if (FAILED(result)) return result;
  result = Fill(CubeVertexBuffer, 0, vertices, sizeof vertices);
  if (FAILED(result)) return result;

  std::uint16_t indices[CubeIndexCount];
  BuildCubeIndices(indices);
  // D3DFMT_INDEX16 must match the std::uint16_t table: 36 indices of 2 bytes fill the 72 bytes
  // exactly.
  result = Device->CreateIndexBuffer(CubeIndexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED,
                                     &CubeIndexBuffer, nullptr);
  if (FAILED(result)) return result;
  return Fill(CubeIndexBuffer, indices, sizeof indices);
}
