// Which of the four fin passes draws a fish's translucent pieces, and each
// pass's order of cull-mode, material and draw steps. Without any sorting of
// triangles, the fixed orders put the pieces far from the camera before the
// near ones; the Windows side executes these steps against the device.
#pragma once

#include <cstdint>

#include "app/VectorMath.h"

// Above: the camera is above the fish; Below: level with it or below.
// Behind: the camera is on the fish's tail side; Front otherwise (also abeam).
enum class FinPass : std::uint8_t { AboveFront, AboveBehind, BelowFront, BelowBehind };

struct FinPassChoice {
  FinPass Pass;
  bool SideFlag;  // the camera is on the fish's left, so its right-hand pieces are far
};

// fromEye = the fish's position minus the camera eye; the axes are the real
// fish's, also for its mirror image, which always takes a Below pass.
FinPassChoice ChooseFinPass(const Vec3& fromEye, const Vec3& forwardAxis, const Vec3& sideAxis,
                            bool mirrored);

enum class FinPiece : std::uint8_t {
  TailFin,
  AnalFin,          // forward index list
  AnalFinReversed,  // the same triangles in the opposite order
  LeftPelvicFin,
  RightPelvicFin,
  LeftMembrane,   // pectoral membranes
  RightMembrane,
  DorsalFin,
  DorsalFinReversed,
};

enum class FinStepKind : std::uint8_t {
  CullTail,  // the tail's cull mode: counter-clockwise, clockwise for a mirror image
  CullNone,
  Material,  // white with the step's alpha
  Draw,      // the step's piece
};

struct FinStep {
  FinStepKind Kind;
  FinPiece Piece;  // Draw only
  float Alpha;     // Material only
};

// Seven draws, six materials (one for the pelvic pair) and two cull settings.
constexpr int FinPassStepCount = 15;

struct FinPassSteps {
  FinStep Steps[FinPassStepCount];
};

FinPassSteps PlanFinPass(FinPass pass, bool sideFlag);
