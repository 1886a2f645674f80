// One frame of the school's simulation: the scene update of all 18 fish and
// the head frames the drawing writes back.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/Random.h"
#include "render/HeadFrame.h"
#include "render/SceneGlobalsReset.h"
#include "sim/Avoidance.h"
#include "sim/SceneSetUp.h"
#include "sim/SceneUpdate.h"

namespace {

void BM_UpdateScene(benchmark::State& state) {
  ResetSceneGlobals();
  SeedRand(7);
  Fish* fish = static_cast<Fish*>(std::calloc(SchoolFishCount, sizeof(Fish)));
  SetUpSceneWithoutDevice(fish);
  // Past the start, into ordinary swimming.
  for (int i = 0; i < 600; ++i) {
    UpdateScene(fish, 1.0f / 60);
    WriteHeadFrames(fish, SchoolFishCount);
  }
  for (auto _ : state) {
    UpdateScene(fish, 1.0f / 60);
    WriteHeadFrames(fish, SchoolFishCount);
    benchmark::DoNotOptimize(fish[17].Position);
    benchmark::ClobberMemory();
  }
  std::free(fish);
  ResetSceneGlobals();
}
BENCHMARK(BM_UpdateScene)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The school's share of it: every phase of the update but the fish's own steps.
void BM_SchoolPhases(benchmark::State& state) {
  ResetSceneGlobals();
  SeedRand(7);
  Fish* fish = static_cast<Fish*>(std::calloc(SchoolFishCount, sizeof(Fish)));
  SetUpSceneWithoutDevice(fish);
  for (int i = 0; i < 600; ++i) UpdateScene(fish, 1.0f / 60);
  for (auto _ : state) {
    AdvanceSimClock();
    SwitchFormation();
    LayOutFormation();
    SteerSchoolCentre();
    ComputeSteeringForces(fish);
    MoveCameraChasePoint();
    SetSwimTargets(fish);
    WriteHeadFrames(fish, SchoolFishCount);
    benchmark::DoNotOptimize(fish[17].AvoidanceForce);
    benchmark::ClobberMemory();
  }
  std::free(fish);
  ResetSceneGlobals();
}
BENCHMARK(BM_SchoolPhases)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
