// The rival's path index for path files of many paths: one pass, whatever the count.
#include <benchmark/benchmark.h>

#include "engine/scene/Scene.h"
#include "src/core/clPathManager.h"

static void BM_PathListIndex(benchmark::State& state) {
  engine::Scene scene;
  clPathManager* pm = scene.createObject("PathManager")->addComponent<clPathManager>();
  pm->pPath.assign(size_t(state.range(0)), {});
  for (auto _ : state) {
    pm->mBuildPathListIndex();
    benchmark::DoNotOptimize(pm->pPathIndexList.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PathListIndex)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
