// quorvane: command line, set-up, and the frame loop.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/CommandLine.h"
#include "engine/EngineComponents.h"
#include "engine/audio/AudioSetup.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Clock.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSetup.h"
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

  // Input and drawing come first: the first scene's creation hooks already read the screen.
  engine::RenderOptions ro;
  ro.width = opt.windowWidth;
  ro.height = opt.windowHeight;
  ro.fullscreen = opt.fullscreen;
  ro.screenshotPath = opt.screenshot;
  ro.screenshotFrame = opt.screenshotFrame;
  ro.mode = opt.headless ? (opt.screenshot.empty() ? engine::RenderMode::Headless : engine::RenderMode::Offscreen)
                         : engine::RenderMode::Windowed;
  if (ro.mode != engine::RenderMode::Windowed) ro.input = std::make_unique<engine::ScriptedInput>();
  std::string renderError;
  engine::RenderSystem* renderer = engine::installRendering(scene, std::move(ro), &renderError);
  if (!renderer && !opt.headless) {
    engine::log("Cannot open a window (" + renderError + "): running headless.");
    opt.headless = true;
    fixedStep = true;
    engine::RenderOptions fallback;
    fallback.width = opt.windowWidth;
    fallback.height = opt.windowHeight;
    fallback.mode = opt.screenshot.empty() ? engine::RenderMode::Headless : engine::RenderMode::Offscreen;
    fallback.screenshotPath = opt.screenshot;
    fallback.screenshotFrame = opt.screenshotFrame;
    fallback.input = std::make_unique<engine::ScriptedInput>();
    renderer = engine::installRendering(scene, std::move(fallback), &renderError);
  }
  if (!renderer) {
    engine::log("ERROR: cannot draw (" + renderError + ")");
    return 1;
  }
  if (!opt.screenshot.empty() && opt.frames < 0) opt.frames = opt.screenshotFrame;

  // Physics and sound join the frame before the first scene's creation hooks run.
  engine::installPhysics(scene);
  engine::installAudio(scene, {opt.headless});

  if (opt.stage > 0) engine::launch::set("stage", std::to_string(opt.stage));
  if (opt.autoplay) engine::launch::set("autoplay", "1");
  if (opt.races > 0) engine::launch::set("races", std::to_string(opt.races));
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
  // An open-ended headless run keeps real time instead of spinning; the window keeps the target
  // frame rate as a cap (vsync usually holds it there already).
  // A headless run bounded by --races is as fast as the machine allows.
  bool paced = (opt.frames < 0 && opt.races == 0) || !opt.headless;
  auto next = Clock::now();
  auto last = Clock::now();
  for (int frame = 0; opt.frames < 0 || frame < opt.frames; ++frame) {
    if (gStopSignal && !scene.quitRequested()) scene.quit();
    if (scene.quitRequested()) break;
    float dt = step;
    if (fixedStep) {
      if (opt.seed) manualClock.advance(step);
    } else {
      auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
      if (frame == 0) dt = step;
    }
    scene.step(dt);
    if (paced && (opt.headless || engine::time().targetFrameRate > 0)) {
      int fps = engine::time().targetFrameRate > 0 ? engine::time().targetFrameRate : 60;
      next += std::chrono::microseconds(1000000 / fps);
      auto now = Clock::now();
      if (next < now - std::chrono::milliseconds(100)) next = now;  // never race to catch up
      std::this_thread::sleep_until(next);
    }
  }
  if (!scene.quitRequested()) scene.quit();
  if (!opt.screenshot.empty() && !renderer->screenshotWritten()) {
    engine::log("ERROR: the screenshot " + opt.screenshot + " was not written");
    return 1;
  }
  return 0;
}
