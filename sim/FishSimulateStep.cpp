#include "scene/Fish.h"
#include "sim/Hydro.h"
#include "sim/SceneGlobals.h"
#include "sim/Spine.h"
#include "sim/Stroke.h"

void Fish::SimulateStep() {
  const float h = dt;
  AdvanceHistory(*this);
  RunBehaviourStep(*this, h);
  SampleBodyBends(*this);

  SliceCentres slices;
  BuildSpine(*this, slices);

  // The fins' drag needs where they were before the rigs pose them on this
  // step's spine.
  const FinChords before = FinChordsInSwimPlane(*this);
  RigLeftPectoralFin(h);
  RigRightPectoralFin(h);

  const WaterForces forces = ComputeWaterForces(*this, slices, before, h);
  MoveRigidBody(*this, slices, forces, h);
}
