// quorvane: command line, set-up, and the frame loop.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/CommandLine.h"
#include "engine/EngineComponents.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/GameComponents.h"

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "0.0.0"
#endif

namespace {
volatile std::sig_atomic_t gStopSignal = 0;
void onSignal(int) { gStopSignal = 1; }

std::string executablePath(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0) : self.string();
}

bool hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::parseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "quorvane: %s\n%s", parsed.error.c_str(), app::usage().c_str());
    return 2;
  }
  app::Options& opt = parsed.options;
  if (opt.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  if (opt.version) {
    std::printf("quorvane %s\n", QUORVANE_VERSION);
    return 0;
  }

  engine::logging::openFile(engine::logging::defaultLogPath());
  if (!opt.dataDir.empty()) engine::files::setSavePath(opt.dataDir);
  engine::resources::useDefaultRoots(executablePath(argv[0]));

  if (!opt.headless && !hasDisplay()) {
    engine::log("No display found: running headless.");
    opt.headless = true;
  }

  // Headless runs keep a fixed step on a manual clock, so a seeded run repeats exactly.
  engine::ManualClock manualClock(opt.seed.value_or(1));
  bool fixedStep = opt.headless;
  if (fixedStep && opt.seed) engine::setClock(&manualClock);
  if (opt.seed) {
    engine::random::seed(*opt.seed);
  } else {
    engine::random::reseedFromClock();
  }

  engine::registerEngineComponents();
  game::registerGameComponents();

  engine::Scene scene;
  engine::time().targetFrameRate = 60;
  engine::Ref<engine::SceneObject> first = engine::instantiate(opt.scene);
  if (!first) {
    if (!engine::resources::exists(opt.scene, ".json"))
      engine::log("ERROR: no scene template '" + opt.scene + "' in the resource folders");
    return 1;
  }

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  using Clock = std::chrono::steady_clock;
  const float step = 1.0f / 60.0f;
  bool paced = opt.frames < 0;  // an open-ended headless run keeps real time instead of spinning
  auto next = Clock::now();
  for (int frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
    if (gStopSignal && !scene.quitRequested()) scene.quit();
    if (scene.quitRequested()) break;
    if (fixedStep && opt.seed) manualClock.advance(step);
    scene.step(step);
    if (paced) {
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  }
  if (!scene.quitRequested()) scene.quit();
  return 0;
}
