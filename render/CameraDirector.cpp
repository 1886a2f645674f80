/*
 * Runs a small state machine over global shot state: once ShotTimer passes ShotLength, a cut picks
 * the next kind, draws new random values and sets a new length. The camera is then placed from
 * those values on every frame. The draws and the chase point saved at the cut stay fixed for the
 * whole shot, so the framing varies between shots but does not jitter within one.
 */
#include "render/CameraDirector.h"

#include "app/Angles.h"
#include "app/Random.h"
#include "render/RenderGlobals.h"
#include "sim/SceneGlobals.h"

using angles::DegreesToRadians;

namespace {
constexpr float NearPlane = 50.0f;

// The draws come first because the choice of kind reads ShotRandoms[1]. The length takes a draw of
// its own once the kind is known, since its range depends on the kind.
void BeginShot() {
  for (float& u : ShotRandoms) u = RandUnit();
  ShotStartChasePoint[0] = CameraChasePoint.x;
  ShotStartChasePoint[1] = CameraChasePoint.y;
  ShotTimer = 0.0f;
  CameraMode = NextShotKind(CameraMode, ShotRandoms[1]);
  // Steps through 1 to LongLensViewCount and wraps: with three views, 3 % 3 + 1 gives 1 again.
  if (CameraMode == ShotLongLens) OverheadSubMode = OverheadSubMode % LongLensViewCount + 1;
  ShotLength = ShotLengthFor(CameraMode, RandUnit());
}

}  // namespace

std::int32_t NextShotKind(std::int32_t kind, float u1) {
  switch (kind) {
    case ShotLongLens:
      // For an even draw the chances are 0.3, 0.3 and 0.4. No branch returns the kind it was
      // given, so each cut changes the kind.
      if (u1 < 0.3f) return ShotFixedEye;
      if (u1 < 0.6f) return ShotWide;
      return ShotTravelling;
    case ShotFixedEye:
      return u1 < 0.5f ? ShotWide : ShotLongLens;
    case ShotWide:
      return u1 < 0.5f ? ShotFixedEye : ShotLongLens;
    default:
      return ShotLongLens;
  }
}

float ShotLengthFor(std::int32_t kind, float u) {
  switch (kind) {
    case ShotLongLens:
      return 5.0f + 12.0f * u;
    case ShotFixedEye:
      return 5.0f + 8.0f * u;
    case ShotTravelling:
      return 5.0f + 4.0f * u;
    default:
      return 4.0f + 3.0f * u;
  }
}

void FrameShot() {
  const Vec3 p = CameraChasePoint;
  const float sx = ShotStartChasePoint[0];
  const float sy = ShotStartChasePoint[1];
  const float u2 = ShotRandoms[2];
  const float u3 = ShotRandoms[3];
  const float u4 = ShotRandoms[4];
  switch (CameraMode) {
    case ShotWide:
      CameraLookAt = Vec3(p.x, 80.0f, 100.0f);
      CameraEye = CameraLookAt + Vec3(200.0f * (u4 - 0.5f), 150.0f * u2, -300.0f);
      CameraFov = (54.0f + 6.0f * u3) * DegreesToRadians;
      break;
    case ShotTravelling:
      CameraLookAt = p;
      CameraEye = p + Vec3(100.0f * (u4 - 0.5f), 100.0f * u2 * u2, -200.0f);
      CameraFov = (35.0f + 10.0f * u3) * DegreesToRadians;
      break;
    case ShotFixedEye:
      CameraLookAt = p + Vec3(0.0f, 6.0f, 0.0f);
      // x and y come from the chase point saved at the cut, so the eye stands still while the
      // look-at point follows the fish.
      CameraEye = Vec3(sx + 100.0f * (u3 - 0.5f), sy + 60.0f * u2 + 6.0f, -200.0f);
      CameraFov = (10.0f + 10.0f * u4) * DegreesToRadians;
      break;
    default:
      if (OverheadSubMode == OverheadView) {
        // While the school circles, aim 40 nearer the camera's side.
        CameraLookAt = FormationMode == FormationCircling ? p + Vec3(0.0f, 0.0f, -40.0f) : p;
        CameraEye = CameraLookAt + Vec3(30.0f * (u3 - 0.5f), 200.0f, -30.0f);
        CameraFov = (2.0f + 2.0f * u4) * DegreesToRadians;
      } else {
        CameraLookAt = p + Vec3(0.0f, 20.0f, 0.0f);
        CameraEye = Vec3(sx + 140.0f * (u3 - 0.5f), sy - 10.0f + 130.0f * u2 + 20.0f, -200.0f);
        CameraFov = (3.0f + 3.0f * u4) * DegreesToRadians;
      }
      break;
  }
}

void CameraDirector() {
  // The load values 0 and -1 satisfy this test, so the first call begins a shot.
  if (ShotTimer > ShotLength) BeginShot();
  ShotTimer += dt;
  FrameShot();
  CameraNear = NearPlane;
}
