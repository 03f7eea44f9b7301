// Shop benchmark: boots the real first scene to the main menu, opens the shop (56 product blocks
// on the carousel) and times the frames that build it and spring it in, then drags the carousel
// with the mouse (a slow drag and a fling) and times the frames while the row glides, and at last
// leaves the shop and checks that its objects and heap are given back. In a window when there is
// a display (Xvfb gives Mesa's llvmpipe), offscreen otherwise; paced at 60 frames a second.
//   taskset -c 0,1 ./build/release/bench/bench_shop [--window 576x768] [--offscreen] [--rounds N]
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/audio/AudioSetup.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSetup.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/GameComponents.h"
#include "src/core/clGameManager.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clSubShop.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clScreenFader.h"

namespace {
using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
size_t heapInUse() { return mallinfo2().uordblks; }

clMenuManager* menus() { return clMenuManager::GetInstance(); }
bool mainMenuUp() {
  clGameManager* g = clGameRefs::pGameManager.get();
  return g && g->pPrgCtrl == clGameManager::enPrgCtrl::MainMenu &&
         g->pMainMenu == clGameManager::enMenuCtrl::Idle && menus() && menus()->IsMenuIdle() &&
         menus()->activeSubMenuIndex == clMenuManager::SUB_IDX_MAIN_MENU &&
         (!clScreenFader::pInstance || clScreenFader::pInstance->pFadeList.empty());
}
bool shopResting() {
  clSubShop* s = clSubShop::GetInstance();
  return s && menus()->IsMenuIdle() && s->swipeControl && s->swipeControl->cursorAutoControl &&
         s->swipeControl->isIdle && s->pMainPivot && s->pMainPivot->IsIdle();
}

struct Stats {
  std::vector<double> work;
  void add(double v) { work.push_back(v); }
  double longest() const { return work.empty() ? 0 : *std::max_element(work.begin(), work.end()); }
  double p50() const {
    if (work.empty()) return 0;
    std::vector<double> v = work;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
  long over(double limit) const {
    return long(std::count_if(work.begin(), work.end(), [&](double w) { return w > limit; }));
  }
};
}  // namespace

int main(int argc, char** argv) {
  int width = 576, height = 768, rounds = 3;
  bool offscreen = !std::getenv("DISPLAY");
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (a == "--window") {
      if (std::sscanf(next().c_str(), "%dx%d", &width, &height) != 2) return 2;
    } else if (a == "--offscreen") {
      offscreen = true;
    } else if (a == "--rounds") {
      rounds = std::max(1, std::atoi(next().c_str()));
    } else {
      std::fprintf(stderr, "usage: bench_shop [--window WxH] [--offscreen] [--rounds N]\n");
      return 2;
    }
  }
  auto dataDir = std::filesystem::temp_directory_path() / ("bench_shop." + std::to_string(::getpid()));
  engine::files::setSavePath(dataDir.string());
  engine::files::setStatePath(dataDir.string());
  engine::files::setApplicationName("quorvane");
  engine::logging::setStderr(false);
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  engine::resources::useDefaultRoots((self.parent_path().parent_path() / "quorvane").string());
  engine::registerEngineComponents();
  game::registerGameComponents();
  engine::Scene scene;
  engine::time().targetFrameRate = 60;
  engine::RenderOptions ro;
  ro.width = width;
  ro.height = height;
  ro.mode = offscreen ? engine::RenderMode::Offscreen : engine::RenderMode::Windowed;
  ro.vsync = false;
  if (offscreen) ro.input = std::make_unique<engine::ScriptedInput>();
  std::string error;
  engine::RenderSystem* rs = engine::installRendering(scene, std::move(ro), &error);
  if (!rs || !rs->hasGpu()) {
    std::fprintf(stderr, "bench_shop: cannot draw: %s\n", error.c_str());
    return 1;
  }
  engine::installPhysics(scene);
  engine::installAudio(scene, {true});
  if (!engine::instantiate("Scenes/Main")) return 1;

  const auto period = std::chrono::microseconds(16667);
  float dt = 1 / 60.0f;
  // One paced frame; gives its work in milliseconds.
  bool warm = false;
  auto frame = [&]() {
    const Clock::time_point t0 = Clock::now();
    scene.step(dt);
    // As the game does after its first picture: the driver's code for every drawing state.
    if (!warm) rs->warmUp();
    warm = true;
    const double work = ms(Clock::now() - t0);
    std::this_thread::sleep_until(t0 + period);
    dt = std::min(float(ms(Clock::now() - t0) / 1000.0), 1 / 3.0f);
    return work;
  };
  auto until = [&](const std::function<bool()>& done, int maxFrames, Stats* into) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      const double w = frame();
      if (into) into->add(w);
    }
    return done();
  };
  if (!until(mainMenuUp, 60 * 30, nullptr)) {
    std::fprintf(stderr, "bench_shop: the main menu never came\n");
    return 1;
  }
  // The main menu at rest over the course: what every frame costs before the shop adds its own.
  Stats baseline;
  until([] { return false; }, 120, &baseline);

  Stats opening, springing, gliding;
  std::vector<double> openMs;
  long objectsBefore = 0, objectsOpen = 0, objectsAfter = 0;
  double heapBefore = 0, heapOpen = 0, heapAfter = 0;
  const engine::Vector2 centre{width * 0.5f, height * (0.5f + 0.3f / 10.0f)};  // the carousel's row
  for (int round = 0; round < rounds; ++round) {
    objectsBefore = long(scene.objectCount());
    heapBefore = double(heapInUse());
    // Open: the frame the menu manager makes the shop, and its first frame, which builds the blocks.
    menus()->RequestMenuIndex(clMenuManager::SUB_IDX_SHOP);
    double open = 0;
    for (int i = 0; i < 3; ++i) {
      const double w = frame();
      opening.add(w);
      open += w;
    }
    openMs.push_back(open);
    if (!until(shopResting, 60 * 10, &springing)) {
      std::fprintf(stderr, "bench_shop: the shop never came to rest\n");
      return 1;
    }
    objectsOpen = long(scene.objectCount());
    heapOpen = double(heapInUse());
    // A slow drag, then a fling, each glided out to rest.
    for (const auto& [pixels, frames] :
         {std::pair{-260.0f, 20}, std::pair{-300.0f, 3}, std::pair{420.0f, 4}}) {
      engine::InputInjector::mouseMove(centre);
      engine::InputInjector::mouseButton(0, true);
      gliding.add(frame());
      for (int i = 1; i <= frames; ++i) {
        engine::InputInjector::mouseMove({centre.x + pixels * float(i) / float(frames), centre.y});
        gliding.add(frame());
      }
      engine::InputInjector::mouseButton(0, false);
      gliding.add(frame());
      until([] { return clSubShop::GetInstance()->swipeControl->isIdle; }, 60 * 10, &gliding);
    }
    // Leave, and let the menu manager destroy the shop.
    clSubShop::GetInstance()->NTF_BACK_BTN_PRESSED();
    until([] { return !clSubShop::GetInstance(); }, 60 * 5, nullptr);
    until(mainMenuUp, 60 * 5, nullptr);
    until([] { return false; }, 10, nullptr);
    objectsAfter = long(scene.objectCount());
    heapAfter = double(heapInUse());
  }
  std::sort(openMs.begin(), openMs.end());
  std::printf("bench_shop: %dx%d, %s, %d rounds\n", width, height, offscreen ? "offscreen" : "window",
              rounds);
  std::printf("  main menu at rest (%zu frames)  work ms p50 %.1f, longest %.1f, over 25 ms: %ld\n",
              baseline.work.size(), baseline.p50(), baseline.longest(), baseline.over(25));
  std::printf(
      "  opening (request + 2 frames, 56 blocks)  best %.1f ms, worst %.1f ms; longest frame %.1f ms\n",
      openMs.front(), openMs.back(), opening.longest());
  std::printf("  springing in (%zu frames)  work ms p50 %.1f, longest %.1f, over 25 ms: %ld\n",
              springing.work.size(), springing.p50(), springing.longest(), springing.over(25));
  std::printf("  dragging and gliding (%zu frames)  work ms p50 %.1f, longest %.1f, over 25 ms: %ld\n",
              gliding.work.size(), gliding.p50(), gliding.longest(), gliding.over(25));
  std::printf("  scene objects  before %ld, open %ld, after closing %ld\n", objectsBefore, objectsOpen,
              objectsAfter);
  std::printf("  heap in use    before %.1f MB, open %.1f MB, after closing %.1f MB\n", heapBefore / 1048576,
              heapOpen / 1048576, heapAfter / 1048576);
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  const bool ok = openMs.back() <= 100 && springing.over(25) == 0 && gliding.over(25) == 0 &&
                  objectsAfter <= objectsBefore;
  return ok ? 0 : 1;
}
