/*
 * Reduces the camera's position relative to a fish to one of four passes and a side flag, then
 * expands that pair into a fixed list of device steps. Each pass is a row of Orders whose
 * side-dependent entries stay symbolic until Resolve names the left or right piece, so four rows
 * serve eight cases. The steps must be carried out in sequence, since a cull mode or material
 * holds for the draws after it.
 */
#include "render/FinPassPlan.h"

FinPassChoice ChooseFinPass(const Vec3& fromEye, const Vec3& forwardAxis, const Vec3& sideAxis,
                            bool mirrored) {
  // fromEye points from the camera to the fish, so a positive product means the fish faces away
  // and its tail is nearer. Exactly abeam gives zero and counts as front.
  const bool behind = D3DXVec3Dot(&fromEye, &forwardAxis) > 0.0f;
  const bool sideFlag = D3DXVec3Dot(&fromEye, &sideAxis) > 0.0f;
  // A negative y means the eye is higher than the fish; level gives zero and counts as below.
  const bool above = !mirrored && fromEye.y < 0.0f;
  FinPass pass;
  if (above)
    pass = behind ? FinPass::AboveBehind : FinPass::AboveFront;
  else
    pass = behind ? FinPass::BelowBehind : FinPass::BelowFront;
  return {pass, sideFlag};
}

namespace {

// The orders written with the side-dependent pieces left open; the far pelvic
// strip and far membrane are the right ones when the side flag is set.
enum class Slot : std::uint8_t {
  CullTail, CullNone,
  Opaque, Dorsal08,  // materials of alpha 1.0 and 0.8
  Tail, Anal, AnalReversed, Dorsal, DorsalReversed,
  PelvicFar, PelvicNear, MembraneFar, MembraneNear, LeftMembrane, RightMembrane,
};

// Rows are indexed by the value of FinPass, so both must keep the same order. Each row sets a cull
// mode and a material before its first draw, and so does not depend on what the previous fish left
// behind. Front rows draw the tail first and Behind rows draw it last. A row with too few entries
// would still compile, its end filled with CullTail, the slot of value 0.
constexpr Slot Orders[4][FinPassStepCount] = {
    // AboveFront
    {Slot::CullTail, Slot::Opaque, Slot::Tail,
     Slot::CullNone, Slot::Opaque, Slot::AnalReversed,
     Slot::Opaque, Slot::PelvicFar, Slot::PelvicNear,
     Slot::Opaque, Slot::MembraneFar, Slot::Dorsal08, Slot::DorsalReversed,
     Slot::Opaque, Slot::MembraneNear},
    // AboveBehind
    {Slot::CullNone, Slot::Opaque, Slot::PelvicFar, Slot::PelvicNear,
     Slot::Opaque, Slot::MembraneFar, Slot::Dorsal08, Slot::DorsalReversed,
     Slot::Opaque, Slot::MembraneNear, Slot::Opaque, Slot::Anal,
     Slot::CullTail, Slot::Opaque, Slot::Tail},
    // BelowFront
    {Slot::CullTail, Slot::Opaque, Slot::Tail,
     Slot::CullNone, Slot::Dorsal08, Slot::DorsalReversed,
     Slot::Opaque, Slot::AnalReversed, Slot::Opaque, Slot::LeftMembrane,
     Slot::Opaque, Slot::RightMembrane, Slot::Opaque, Slot::PelvicFar, Slot::PelvicNear},
    // BelowBehind
    {Slot::CullNone, Slot::Dorsal08, Slot::Dorsal,
     Slot::Opaque, Slot::LeftMembrane, Slot::Opaque, Slot::RightMembrane,
     Slot::Opaque, Slot::PelvicFar, Slot::PelvicNear, Slot::Opaque, Slot::Anal,
     Slot::CullTail, Slot::Opaque, Slot::Tail},
};

FinStep Resolve(Slot slot, bool rightIsFar) {
  // Each far and near pair is complementary, so both sides are drawn once whichever way the flag
  // falls.
  const FinPiece farPelvic = rightIsFar ? FinPiece::RightPelvicFin : FinPiece::LeftPelvicFin;
  const FinPiece nearPelvic = rightIsFar ? FinPiece::LeftPelvicFin : FinPiece::RightPelvicFin;
  const FinPiece farMembrane = rightIsFar ? FinPiece::RightMembrane : FinPiece::LeftMembrane;
  const FinPiece nearMembrane = rightIsFar ? FinPiece::LeftMembrane : FinPiece::RightMembrane;
  auto draw = [](FinPiece piece) { return FinStep{FinStepKind::Draw, piece, 0.0f}; };
  switch (slot) {
    // For steps that are not draws, TailFin only fills the unused piece field.
    case Slot::CullTail: return {FinStepKind::CullTail, FinPiece::TailFin, 0.0f};
    case Slot::CullNone: return {FinStepKind::CullNone, FinPiece::TailFin, 0.0f};
    case Slot::Opaque: return {FinStepKind::Material, FinPiece::TailFin, 1.0f};
    case Slot::Dorsal08: return {FinStepKind::Material, FinPiece::TailFin, 0.8f};
    case Slot::Tail: return draw(FinPiece::TailFin);
    case Slot::Anal: return draw(FinPiece::AnalFin);
    case Slot::AnalReversed: return draw(FinPiece::AnalFinReversed);
    case Slot::Dorsal: return draw(FinPiece::DorsalFin);
    case Slot::DorsalReversed: return draw(FinPiece::DorsalFinReversed);
    case Slot::PelvicFar: return draw(farPelvic);
    case Slot::PelvicNear: return draw(nearPelvic);
    case Slot::MembraneFar: return draw(farMembrane);
    case Slot::MembraneNear: return draw(nearMembrane);
    case Slot::LeftMembrane: return draw(FinPiece::LeftMembrane);
    case Slot::RightMembrane: return draw(FinPiece::RightMembrane);
  }
  return draw(FinPiece::TailFin);
}

}  // namespace

FinPassSteps PlanFinPass(FinPass pass, bool sideFlag) {
  FinPassSteps plan;
  const Slot* order = Orders[static_cast<int>(pass)];
  // For AboveBehind with the flag set, step 2 is PelvicFar and becomes RightPelvicFin, and step 3
  // becomes LeftPelvicFin.
  for (int s = 0; s < FinPassStepCount; ++s) plan.Steps[s] = Resolve(order[s], sideFlag);
  return plan;
}
