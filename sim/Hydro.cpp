#include "sim/Hydro.h"

#include <cmath>

#include "app/Angles.h"
#include "scene/Fish.h"

using namespace fishsim;

namespace {

// Never changed; they scale the quadratic drag and the water damping.
const float QuadraticDragBase = 1.87f;
const float WaterDampingBase = 1.05f;

const float LinearDrag = 15.0f * 0.64f;
const float QuadraticDrag = QuadraticDragBase * 0.7f * 0.512f;
const float FinDragCoefficient = 3.85f * 0.7f;
const float PlanarDamping = 21.0f * WaterDampingBase;
constexpr float PitchDamping = 3000.0f;
constexpr float VerticalDamping = 1000.0f;
constexpr float FinOpeningScale = angles::Pi / 6.0f;  // a fin opened by pi/6 has half its drag factor

float SignOf(float e) { return e > 0.0f ? 1.0f : -1.0f; }

// Where a body-frame point would be at the end of the step if the fish kept
// its velocity and turning rate.
struct Prediction {
  PlanarTurn heading;
  PlanarTurn turn;
  float dx, dz;

  PlanarPoint operator()(float x, float z) const {
    const PlanarPoint p = heading(x, z);
    const PlanarPoint q = turn(p.x, p.z);
    return {q.x + dx, q.z + dz};
  }
};

// A strip moving from (oldA, oldB) to (newA, newB): its old middle, the unit
// normal of its new direction newA - newB (turned a quarter turn in the swim
// plane), and how far its middle moved along that normal.
struct StripMotion {
  PlanarPoint oldMiddle;
  PlanarPoint normal;
  float displacement;
};

StripMotion MotionOf(PlanarPoint oldA, PlanarPoint oldB, PlanarPoint newA, PlanarPoint newB) {
  StripMotion m;
  m.oldMiddle = {(oldA.x + oldB.x) * 0.5f, (oldA.z + oldB.z) * 0.5f};
  const PlanarPoint newMiddle = {(newA.x + newB.x) * 0.5f, (newA.z + newB.z) * 0.5f};
  const float dx = newA.x - newB.x;
  const float dz = newA.z - newB.z;
  const Vec3 n = Normalized(Vec3(dz, 0.0f, -dx));
  m.normal = {n.x, n.z};
  m.displacement = (newMiddle.x - m.oldMiddle.x) * m.normal.x + (newMiddle.z - m.oldMiddle.z) * m.normal.z;
  return m;
}

void AddFinDrag(WaterForces& sum, const FinChord& before, const float rootTip[4], float opening,
                const Prediction& predict, float h) {
  const PlanarPoint root = predict(rootTip[0], rootTip[1]);
  const PlanarPoint tip = predict(rootTip[2], rootTip[3]);
  // The chord runs root to tip here, so its normal is that of tip - root.
  const StripMotion m = MotionOf(before.tip, before.root, tip, root);
  const float q = std::fabs(m.displacement / h);
  const float drag = LinearDrag * FinDragCoefficient * q + QuadraticDrag * FinDragCoefficient * q * q;
  const float fx = -SignOf(m.displacement) * drag * m.normal.x;
  const float fz = -SignOf(m.displacement) * drag * m.normal.z;
  const float ratio = opening / FinOpeningScale;
  const float open = 1.0f - 1.0f / (ratio * ratio + 1.0f);
  sum.x += open * fx;
  sum.z += open * fz;
  sum.turning += m.oldMiddle.x * fz - m.oldMiddle.z * fx;
}

}  // namespace

FinChords FinChordsInSwimPlane(const Fish& f) {
  const PlanarTurn heading(f.Heading);
  FinChords c;
  c.left.root = heading(f.LeftPectoralRootTip[0], f.LeftPectoralRootTip[1]);
  c.left.tip = heading(f.LeftPectoralRootTip[2], f.LeftPectoralRootTip[3]);
  c.right.root = heading(f.RightPectoralRootTip[0], f.RightPectoralRootTip[1]);
  c.right.tip = heading(f.RightPectoralRootTip[2], f.RightPectoralRootTip[3]);
  return c;
}

WaterForces ComputeWaterForces(Fish& f, const SliceCentres& slices, const FinChords& before, float h) {
  WaterForces sum = {0.0f, 0.0f, 0.0f, 0.0f};
  f.VerticalForce = 0.0f;
  f.PitchTorque = 0.0f;
  const Prediction predict = {PlanarTurn(f.Heading), PlanarTurn(h * f.HeadingRate), h * f.PlanarVelocity.x,
                              h * f.PlanarVelocity.z};

  PlanarPoint was[FishMassSliceCount];
  PlanarPoint now[FishMassSliceCount];
  for (int k = 0; k < FishMassSliceCount; ++k) {
    was[k] = predict.heading(f.MassPointPrevX[k], f.MassPointPrevZ[k]);
    f.MassPointPrevX[k] = slices.x[k];
    f.MassPointPrevZ[k] = slices.z[k];
    now[k] = predict(slices.x[k], slices.z[k]);
    sum.inertia += f.MassPointMass[k] * (now[k].x * now[k].x + now[k].z * now[k].z);
  }

  for (int k = 0; k < FishDragSampleCount; ++k) {
    const StripMotion m = MotionOf(was[k], was[k + 1], now[k], now[k + 1]);
    const float q = std::fabs(m.displacement / h);
    const Vec3& side = f.SegmentSide[f.DragSampleJoint[k]];
    // The share of the link's sideways direction that lies in the swim plane;
    // the rest of a twisted segment's drag pushes along the up direction.
    const float planarShare = std::sqrt(side.x * side.x + side.z * side.z);
    const float c = f.SegmentDragCoefficient[k];
    const float qs = q * planarShare;
    const float drag = LinearDrag * c * qs + QuadraticDrag * c * qs * qs;
    const float against = -SignOf(m.displacement) * drag;
    const float fx = against * planarShare * m.normal.x;
    const float fz = against * planarShare * m.normal.z;
    sum.x += fx;
    sum.z += fz;
    sum.turning += m.oldMiddle.x * fz - m.oldMiddle.z * fx;
    const float vertical = against * side.y;
    f.VerticalForce += vertical;
    f.PitchTorque += -((slices.z[k] + slices.z[k + 1]) / 2.0f) * vertical;
  }

  AddFinDrag(sum, before.left, f.LeftPectoralRootTip, f.LeftPectoralOpening, predict, h);
  AddFinDrag(sum, before.right, f.RightPectoralRootTip, f.RightPectoralOpening, predict, h);

  sum.x -= PlanarDamping * f.PlanarVelocity.x;
  sum.z -= PlanarDamping * f.PlanarVelocity.z;
  return sum;
}

void MoveRigidBody(Fish& f, const SliceCentres& slices, const WaterForces& forces, float h) {
  f.PlanarVelocity.x += (forces.x / f.TotalMass) * h;
  f.PlanarVelocity.z += (forces.z / f.TotalMass) * h;
  f.PlanarCentre.x += h * f.PlanarVelocity.x;
  f.PlanarCentre.z += h * f.PlanarVelocity.z;
  f.Speed = std::sqrt(f.PlanarVelocity.x * f.PlanarVelocity.x + f.PlanarVelocity.z * f.PlanarVelocity.z);

  // The angular momentum is kept across the change of shape.
  f.HeadingRate = f.HeadingRate * f.PrevInertia / forces.inertia + (forces.turning / forces.inertia) * h;
  f.PrevInertia = forces.inertia;
  f.Heading += h * f.HeadingRate;

  const float ch = std::cos(f.Heading);
  const float sh = std::sin(f.Heading);
  const float forward = f.PlanarVelocity.z * ch - f.PlanarVelocity.x * sh;
  const float sideways = f.PlanarVelocity.z * sh + f.PlanarVelocity.x * ch;

  // Yaw by this step's turn.
  TurnAxisPair(f.ForwardAxis, f.SideAxis, h * f.HeadingRate);

  // Pitch: only its rate is damped; nothing pulls it back to level.
  {
    float pitchInertia = 0.0f;
    for (int k = 0; k < FishMassSliceCount; ++k) pitchInertia += f.MassPointMass[k] * slices.z[k] * slices.z[k];
    f.PitchTorque -= PitchDamping * f.PitchRate;
    f.PitchRate += (f.PitchTorque / pitchInertia) * h;
    TurnAxisPair(f.ForwardAxis, f.UpAxis, h * f.PitchRate);
  }

  // The righting roll works only while the body bends: fastest upside down
  // (factor 1.0), slowest upright (0.1).
  {
    float roll = std::fabs(((1.0f - f.HeadUp.y) * 0.9f / 2.0f + 0.1f) * h * std::fabs(f.BendRate));
    if (f.HeadSide.y > 0.0f) roll = -roll;
    roll *= 0.125f;
    TurnAxisPair(f.UpAxis, f.SideAxis, roll);
  }

  f.UpAxis = Cross(f.ForwardAxis, f.SideAxis);
  f.SideAxis = Cross(f.UpAxis, f.ForwardAxis);
  f.ForwardAxis = Normalized(f.ForwardAxis);
  f.SideAxis = Normalized(f.SideAxis);
  f.UpAxis = Normalized(f.UpAxis);

  f.SwimVelocity = sideways * f.SideAxis + forward * f.ForwardAxis;
  f.Position += h * f.SwimVelocity;

  f.VerticalForce -= VerticalDamping * f.VerticalVelocity;
  f.VerticalVelocity += (f.VerticalForce / f.TotalMass) * h;
  f.Position += (h * f.VerticalVelocity) * f.UpAxis;
}
