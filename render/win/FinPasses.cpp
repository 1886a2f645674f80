// The four fin passes: the translucent pieces of one fish in the order that
// suits the camera's quadrant, straight from the fish record's arrays.
#include "app/win/App.h"
#include "render/FinPassPlan.h"
#include "render/win/DeviceCalls.h"
#include "scene/Fish.h"

namespace {

// Sends an indexed triangle list straight from the fish record, with no vertex or index buffer.
// Direct3D 9 unbinds stream 0 and the index buffer after such a call, so later buffer-based
// drawing has to bind both again.
void DrawList(IDirect3DDevice9* device, const SceneVertex* vertices, UINT vertexCount, const std::uint16_t* indices,
              UINT triangleCount) {
  device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, vertexCount, triangleCount, indices, D3DFMT_INDEX16,
                                 vertices, sizeof(SceneVertex));
}

void DrawPiece(IDirect3DDevice9* device, const Fish& fish, FinPiece piece) {
  switch (piece) {
    case FinPiece::TailFin:
      // The tail shares the vertex array of the body, so all 468 vertices are passed. Its indices
      // start at 3 * 640 = 1920 and cover the last 160 of the 800 triangles.
      DrawList(device, &fish.BodyVertices[0][0][0], FishBodyVertexCount,
               fish.BodyIndices + 3 * FishBodyProperTriangleCount, FishTailFinTriangleCount);
      break;
    case FinPiece::AnalFin:
      DrawList(device, fish.AnalFinVertices, 2 * FishAnalRayCount, fish.AnalFinIndices, FishAnalTriangleCount);
      break;
    case FinPiece::AnalFinReversed:
      // Same triangles and winding, but starting from the last gap between rays. The order shows
      // because each blended triangle mixes with what is already drawn.
      DrawList(device, fish.AnalFinVertices, 2 * FishAnalRayCount, fish.AnalFinIndicesReversed,
               FishAnalTriangleCount);
      break;
    case FinPiece::LeftPelvicFin:
      // A strip needs no index list: 10 vertices give 10 - 2 = 8 triangles.
      device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, FishPelvicTriangleCount, fish.LeftPelvicFin, sizeof(SceneVertex));
      break;
    case FinPiece::RightPelvicFin:
      device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, FishPelvicTriangleCount, fish.RightPelvicFin, sizeof(SceneVertex));
      break;
    case FinPiece::LeftMembrane:
      // Both membranes use the one shared index table; only the vertices differ per side.
      DrawList(device, fish.LeftPectoralMembrane, FishPectoralMembraneVertexCount, PectoralMembraneIndices,
               FishPectoralMembraneTriangleCount);
      break;
    case FinPiece::RightMembrane:
      DrawList(device, fish.RightPectoralMembrane, FishPectoralMembraneVertexCount, PectoralMembraneIndices,
               FishPectoralMembraneTriangleCount);
      break;
    case FinPiece::DorsalFin:
      DrawList(device, fish.DorsalFinVertices, 2 * FishDorsalRayCount, fish.DorsalFinIndices, FishDorsalTriangleCount);
      break;
    case FinPiece::DorsalFinReversed:
      DrawList(device, fish.DorsalFinVertices, 2 * FishDorsalRayCount, fish.DorsalFinIndicesReversed,
               FishDorsalTriangleCount);
      break;
  }
}

// Carries out the planned steps strictly in order. A cull mode or material stays in force for the
// draws after it until another step replaces it, so moving a step changes how later pieces look.
// World matrix, texture, vertex format and blending must already be set by the caller. The last
// cull mode is left on the device.
void RunFinPass(IDirect3DDevice9* device, const Fish& fish, FinPass pass, bool sideFlag, bool mirrored) {
  const FinPassSteps plan = PlanFinPass(pass, sideFlag);
  for (const FinStep& step : plan.Steps) {
    switch (step.Kind) {
      case FinStepKind::CullTail:
        // The tail is part of the closed body mesh; its mirror image winds the other way.
        device->SetRenderState(D3DRS_CULLMODE, mirrored ? D3DCULL_CW : D3DCULL_CCW);
        break;
      case FinStepKind::CullNone:
        // With culling off a thin sheet shows from both sides, so the mirrored flag does not
        // matter here.
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        break;
      case FinStepKind::Material:
        SetGreyMaterial(device, 1.0f, step.Alpha);
        break;
      case FinStepKind::Draw:
        DrawPiece(device, fish, step.Piece);
        break;
    }
  }
}

}  // namespace

// The side flag only shapes the plan, while the mirrored flag only affects the culling of the
// tail.
void App::DrawFinsFromAboveFront(int fishIndex, uint8_t sideFlag, uint8_t mirrored) {
  RunFinPass(Device, FishArray[fishIndex], FinPass::AboveFront, sideFlag != 0, mirrored != 0);
}

void App::DrawFinsFromAboveBehind(int fishIndex, uint8_t sideFlag, uint8_t mirrored) {
  RunFinPass(Device, FishArray[fishIndex], FinPass::AboveBehind, sideFlag != 0, mirrored != 0);
}

void App::DrawFinsFromBelowFront(int fishIndex, uint8_t sideFlag, uint8_t mirrored) {
  RunFinPass(Device, FishArray[fishIndex], FinPass::BelowFront, sideFlag != 0, mirrored != 0);
}

void App::DrawFinsFromBelowBehind(int fishIndex, uint8_t sideFlag, uint8_t mirrored) {
  RunFinPass(Device, FishArray[fishIndex], FinPass::BelowBehind, sideFlag != 0, mirrored != 0);
}
