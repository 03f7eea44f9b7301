// Course builds through the asset pools: every stage in turn, after a first round has grown each
// template's pool to its largest need, exactly as the race engine places a stage (create, then
// place, for every element). Reports the time per stage build and the template instantiations
// made during the measured builds (target: none).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/EngineComponents.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/GameComponents.h"
#include "src/core/clAssetManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLevelManager.h"
#include "src/core/clPlayfield.h"
#include "src/objects/clCourseViewer.h"

namespace {

struct Course {
  engine::Scene scene;
  int stages = 0;

  Course() {
    engine::logging::setStderr(false);
    engine::registerEngineComponents();
    game::registerGameComponents();
    std::error_code ec;
    engine::resources::useDefaultRoots(std::filesystem::read_symlink("/proc/self/exe", ec).string());
    scene.makeCurrent();
    clGameRefs::pPlayfield = engine::instantiate("Playfield")->getComponent<clPlayfield>();
    clGameRefs::pAssetManager = engine::instantiate("Managers/AssetManager")->getComponent<clAssetManager>();
    clGameRefs::pLevelManager = engine::instantiate("Managers/LevelManager")->getComponent<clLevelManager>();
    stages = int(clGameRefs::pLevelManager->pLevelDefs->pPattern.size());
    for (int s = 0; s < stages; ++s) build(s);  // the first race of every stage grows the pools
  }
  ~Course() { clGameRefs::mClear(); }

  // One course reset and build, as the game manager and the race engine do between races.
  void build(int stage) {
    clGameRefs::pAssetManager->mReset();
    clGameData::pCheckpoints.clear();
    clCourseViewer::mBuildStage(stage);
  }
};

void BM_StageBuildFromPools(benchmark::State& state) {
  Course course;
  int before = clGameRefs::pAssetManager->mGetInstantiationCount();
  int stage = 0;
  int64_t builds = 0;
  for (auto _ : state) {
    course.build(stage);
    stage = (stage + 1) % course.stages;
    ++builds;
  }
  state.counters["stages"] = course.stages;
  state.counters["pooled_objects"] = double(before);
  state.counters["instantiations_after_first_round"] =
      double(clGameRefs::pAssetManager->mGetInstantiationCount() - before);
  state.SetItemsProcessed(builds);
}
BENCHMARK(BM_StageBuildFromPools)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
