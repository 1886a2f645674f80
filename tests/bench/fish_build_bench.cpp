// Building the scene's 18 fish, as scene set-up does: clear the block, build each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "scene/Fish.h"

namespace {

constexpr int SceneFishCount = 18;

void BuildAllFish(benchmark::State& state) {
  Fish* fish = static_cast<Fish*>(std::calloc(SceneFishCount, sizeof(Fish)));
  for (auto _ : state) {
    std::memset(fish, 0, SceneFishCount * sizeof(Fish));
    for (int i = 0; i < SceneFishCount; ++i) {
      fish[i].BuildModel(static_cast<float>(i) * 3.0f - 25.0f, 5.0f, 10.0f - i, 0.0f);
    }
    benchmark::DoNotOptimize(fish);
    benchmark::ClobberMemory();
  }
  std::free(fish);
}
BENCHMARK(BuildAllFish)->Unit(benchmark::kMicrosecond);

}  // namespace
