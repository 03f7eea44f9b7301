// One frame of the running race, no drawing: both racers, the course objects, the standings,
// the camera, the interface and physics, in the race scene "Scenes/Race" exactly as the game
// runs it headless (target: under 50 microseconds). Only frames in which the race is under way
// are timed; the start, the outcome and the next race's build are stepped untimed. A second
// measure adds the steering bot, whose looks at the course cost the most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/EngineComponents.h"
#include "engine/audio/AudioSetup.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Files.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSetup.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/GameComponents.h"
#include "src/core/clGameRefs.h"
#include "src/race/clEngine.h"
#include "src/race/clRaceScene.h"

namespace {

class RaceRun {
 public:
  explicit RaceRun(bool aAutoplay) {
    engine::logging::setStderr(false);
    engine::files::setApplicationName("quorvane");  // the build's resource list carries the game's name
    std::error_code ec;
    // The build folder's resource list lies beside the game, one folder up from bench/.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    engine::resources::useDefaultRoots((exe.parent_path().parent_path() / "quorvane").string());
    dir_ = std::filesystem::temp_directory_path() / ("quorvane-bench-race-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_, ec);
    engine::files::setSavePath(dir_.string());
    engine::registerEngineComponents();
    engine::registerAudioComponents();
    game::registerGameComponents();
    clGameRefs::mClear();
    engine::random::seed(7);
    scene_.makeCurrent();
    engine::RenderOptions ro;
    ro.mode = engine::RenderMode::Headless;  // cameras and the overlay pass run, nothing is drawn
    ro.input = std::make_unique<engine::ScriptedInput>();
    engine::installRendering(scene_, std::move(ro));
    engine::installPhysics(scene_);
    engine::AudioOptions audio;
    audio.headless = true;
    engine::installAudio(scene_, audio);
    engine::launch::clear();
    engine::launch::set("stage", "1");
    if (aAutoplay) engine::launch::set("autoplay", "1");
    root_ = engine::instantiate("Scenes/Race");
    race_ = root_ ? root_->getComponentInChildren<clRaceScene>() : nullptr;
  }
  ~RaceRun() {
    root_ = {};
    engine::launch::clear();
    clGameRefs::mClear();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return race_ != nullptr; }

  bool racing() const {
    clEngine* e = race_->mGetEngine();
    return e && e->pPrgCtrl == clEngine::enPrgCtrl::Process;
  }
  // Steps untimed until the race is under way, then one timed frame; its seconds.
  double timedFrame() {
    for (int guard = 0; !racing() && guard < 100000; ++guard) scene_.step(kStep);
    auto t0 = std::chrono::steady_clock::now();
    scene_.step(kStep);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

 private:
  static constexpr float kStep = 1.0f / 60.0f;
  std::filesystem::path dir_;
  engine::Scene scene_;
  engine::Ref<engine::SceneObject> root_;
  clRaceScene* race_ = nullptr;
};

void raceFrames(benchmark::State& state, bool aAutoplay) {
  RaceRun run(aAutoplay);
  if (!run.ok()) {
    state.SkipWithError("no race scene");
    return;
  }
  const int64_t before = engine::instantiationCount();
  double longest = 0;
  for (auto _ : state) {
    double s = run.timedFrame();
    longest = std::max(longest, s);
    state.SetIterationTime(s);
  }
  state.counters["longest_frame_us"] = longest * 1e6;
  state.counters["instantiations"] = double(engine::instantiationCount() - before);
}

void BM_RaceFrame(benchmark::State& state) { raceFrames(state, false); }
void BM_RaceFrameWithBot(benchmark::State& state) { raceFrames(state, true); }

// Enough frames to cover several whole races, so every part of the course is measured; the
// machine is shared, so the best of three runs is reported beside the mean.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
BENCHMARK(BM_RaceFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000)
    ->Repetitions(3)
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_RaceFrameWithBot)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(6000)
    ->Repetitions(3)
    ->ComputeStatistics("min", fastest);

}  // namespace

BENCHMARK_MAIN();
