// Menus benchmark: boots the real first scene, times the loader from its first step to the main
// menu fully shown (its fades, 0.5 s + 1.0 s, are part of it: the rest is loading), then tours
// every sub-menu and popup while they spring and fade, timing each frame's work. In a window
// when there is a display (Xvfb gives Mesa's llvmpipe), offscreen otherwise; paced at 60 frames
// a second on the measured frame time, as the game runs. --shots DIR also saves a picture of
// each screen once it has come to rest (the art review at any --window size).
//   taskset -c 0,1 ./build/release/bench/bench_menus [--window 576x768] [--shots DIR] [--offscreen]
#include <sys/resource.h>
#include <time.h>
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
#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Files.h"
#include "engine/platform/Image.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSetup.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/GameComponents.h"
#include "src/core/clGameData.h"
#include "src/core/clGameManager.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLoader.h"
#include "src/services/clAndroidTools.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clPopupManager.h"
#include "src/ui/clScreenFader.h"
#include "src/ui/clSubDebugConsole.h"
#include "src/ui/clSubMain.h"
#include "src/ui/clSubOptions.h"
#include "src/ui/clSubVictory.h"

namespace {
using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
// Milliseconds of CPU the whole process has used (the main thread and the rasteriser's threads).
double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

// Can be null early in the boot, so the checks polled from the first frame test it. The tour's
// openers do not: they run only after mainMenuUp() has been true.
clMenuManager* menus() { return clMenuManager::GetInstance(); }
clPopupManager* popups() { return menus() ? menus()->pPopupManager.get() : nullptr; }

bool mainMenuUp() {
  clGameManager* g = clGameRefs::pGameManager.get();
  return g && g->pPrgCtrl == clGameManager::enPrgCtrl::MainMenu &&
         g->pMainMenu == clGameManager::enMenuCtrl::Idle && menus() &&
         menus()->activeSubMenuIndex == clMenuManager::SUB_IDX_MAIN_MENU;
}
// Every request carried out, nothing that can be pressed still moving, no fade running.
bool quiet() {
  // No menu manager yet counts as not quiet, and so does a request still waiting in the buffer,
  // which would otherwise pass for rest just before a menu changes.
  clMenuManager* m = menus();
  if (!m || !m->IsMenuIdle() || m->requestedMenuIndexBuffer != clMenuManager::SUB_IDX_NONE) return false;
  if (clScreenFader::pInstance && !clScreenFader::pInstance->pFadeList.empty()) return false;
  for (const auto& b : clMenuTouchComponent::mLive()) {
    if (!b || !b->isActiveAndEnabled()) continue;
    // Walks from the button up through its parents, because a button at rest within a panel that
    // still slides is moving on the screen.
    for (const engine::Transform* p = &b->transform(); p; p = p->parent())
      if (auto* pivot = p->object().getComponent<clMenuPositionComponent>(); pivot && !pivot->IsIdle())
        return false;
  }
  // The cast gives null for any other sub-menu, which then counts as quiet; the victory screen
  // must also have finished its tally.
  auto* tally = m->pSubMenu ? dynamic_cast<clSubVictory*>(m->pSubMenu.get()) : nullptr;
  return !tally || tally->currentState == clSubVictory::STATE_IDLE;
}
// Takes popups from the back of the list until none is left. This relies on RemovePopupByID
// shortening the list at once: a removal put off to a later frame would loop here for ever.
void dismissPopups() {
  if (clPopupManager* p = popups())
    while (!p->popupList.empty()) p->RemovePopupByID(p->popupList.back()->popupID);
}
void showMenu(int aIndex) { menus()->RequestMenuIndex(aIndex); }

// The name is both the picture's file name and the label in the report, so names must differ:
// hence main, main_again, main_between and main_last for the same menu.
struct Screen {
  const char* name;
  std::function<void()> open;
};

// The tour: each screen is opened from the one before and photographed once at rest.
std::vector<Screen> tour() {
  // The openers capture this by copy, since they run long after tour() has returned.
  const std::string ok = "OK";
  return {
      {"main", [] { showMenu(clMenuManager::SUB_IDX_MAIN_MENU); }},
      {"options", [] { showMenu(clMenuManager::SUB_IDX_OPTIONS); }},
      {"popup_reset_tutorial",
       [ok] {
         popups()->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "", clSubOptions::cRESET_TUTORIAL_MESSAGE,
                                  ok, "", true);
       }},
      {"tutorial", [] { showMenu(clMenuManager::SUB_IDX_TUTORIAL); }},
      {"main_again", [] { showMenu(clMenuManager::SUB_IDX_MAIN_MENU); }},
      {"popup_no_internet",
       [] {
         clAndroidTools::mSetConnected(false);
         clSubMain::VerifyInternetWithFeedbackPopup();
       }},
      {"popup_leaderboard",
       [] {
         clSubMain::mShowLeaderboardPopup({{"quorvane_best_score", 12480}});
       }},
      {"popup_quit", [] { menus()->pSubMenu->OnBackKey(); }},
      {"popup_yes_no_cancel",
       [] {
         popups()->RequestPopupYesNoCancel(clPopupManager::POPUP_ID_YES_NO_CANCEL_A, "choose",
                                           "keep paddling\nor rest?", "yes", "no", "later", "");
       }},
      {"popup_no_buttons",
       [] {
         // With no button to press, this popup goes away only through dismissPopups() before the
         // next screen opens.
         popups()->RequestPopupNoButtons(clPopupManager::POPUP_ID_NO_BUTTONS, "please wait",
                                         "connecting\nto the store", "", false, 0);
       }},
      {"popup_unlock",
       [] { popups()->RequestPopupOK(clPopupManager::POPUP_ID_UNLOCK_CHAR, "", "", "", "", true); }},
      {"popup_earned_stars",
       [ok] { popups()->RequestPopupOK(clPopupManager::POPUP_ID_EARNED_STARS, "", "", ok, "", true); }},
      {"popup_end_run",
       [ok] { popups()->RequestPopupOK(clPopupManager::POPUP_ID_END_RUN, "", "", ok, "", true); }},
      {"popup_offline_earnings",
       [ok] { popups()->RequestPopupOK(clPopupManager::POPUP_ID_OFFLINE_EARNINGS, "", "", ok, "", true); }},
      {"popup_debug_features",
       [] {
         popups()->RequestPopupOK(clPopupManager::POPUP_ID_DEBUG_FEATURES, "debug", "features of\nthis build",
                                  "OK", "", true);
       }},
      {"game_over_defeat",
       [] {
         // The end state and score are set before the menu is requested, so that they are in place
         // when it opens.
         clGameData::pGame.pEndState = clGameData::enGameEnd::Defeat;
         clGameData::pProperties.pScore = 870;
         showMenu(clMenuManager::SUB_IDX_GAME_OVER);
       }},
      {"main_between", [] { showMenu(clMenuManager::SUB_IDX_MAIN_MENU); }},
      {"game_over_victory",
       [] {
         // Same menu index as the defeat screen with other data. main_between comes between the
         // two, so this is a real change of menu and not a request for the one already showing.
         clGameData::pGame.pEndState = clGameData::enGameEnd::Victory;
         clGameData::pProperties.pScore = 12480;
         showMenu(clMenuManager::SUB_IDX_GAME_OVER);
       }},
      {"victory_tally", [] { showMenu(clMenuManager::SUB_IDX_VICTORY); }},
      {"debug_console", [] { showMenu(clDebugConsoleKey::cSUB_IDX_DEBUG_CONSOLE); }},
      {"main_last", [] { showMenu(clMenuManager::SUB_IDX_MAIN_MENU); }},
  };
}

struct Stats {
  std::vector<double> work;  // ms of work per frame
  void add(double aMs) { work.push_back(aMs); }
  // Sorts a copy, leaving the samples in frame order, and rounds the rank down: of 10 samples, q
  // 0.99 gives size_t(8.91) = 8, the ninth smallest, not the longest. No samples give 0.
  double pct(double q) const {
    if (work.empty()) return 0;
    std::vector<double> v = work;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1)))];
  }
  double longest() const { return work.empty() ? 0 : *std::max_element(work.begin(), work.end()); }
};
}  // namespace

// Sets the game up, then drives it with one loop that has two phases: the boot until the main menu
// rests, then the tour, one screen at a time. Returns 0 for a whole tour, 1 when drawing or the
// scene fails or the tour is cut short, 2 for bad arguments.
int main(int argc, char** argv) {
  int width = 576, height = 768;
  std::string shots;
  bool offscreen = !std::getenv("DISPLAY");
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the option's value and moves i past it. A missing value comes back empty, which
    // --window rejects and --shots treats as no pictures.
    auto next = [&]() { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
    if (a == "--window") {
      if (std::sscanf(next().c_str(), "%dx%d", &width, &height) != 2) return 2;
    } else if (a == "--shots") {
      shots = next();
    } else if (a == "--offscreen") {
      offscreen = true;
    } else {
      std::fprintf(stderr, "usage: bench_menus [--window WxH] [--shots DIR] [--offscreen]\n");
      return 2;
    }
  }
  // A save folder named by process id keeps the run away from the player's own save and from
  // another run at the same time.
  auto dataDir = std::filesystem::temp_directory_path() / ("bench_menus." + std::to_string(::getpid()));
  engine::files::setSavePath(dataDir.string());
  engine::files::setApplicationName("quorvane");
  engine::logging::setStderr(false);
  // The build folder's resource list sits beside the game, one folder up.
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  // For build/release/bench/bench_menus this gives build/release/quorvane.
  engine::resources::useDefaultRoots((self.parent_path().parent_path() / "quorvane").string());
  engine::registerEngineComponents();
  game::registerGameComponents();
  engine::Scene scene;
  engine::time().targetFrameRate = 60;
  engine::RenderOptions ro;
  ro.width = width;
  ro.height = height;
  ro.mode = offscreen ? engine::RenderMode::Offscreen : engine::RenderMode::Windowed;
  ro.vsync = false;  // paced below, as --max-fps 60 paces the game
  if (offscreen) ro.input = std::make_unique<engine::ScriptedInput>();
  std::string error;
  engine::RenderSystem* rs = engine::installRendering(scene, std::move(ro), &error);
  if (!rs || !rs->hasGpu()) {
    std::fprintf(stderr, "bench_menus: cannot draw: %s\n", error.c_str());
    return 1;
  }
  engine::installPhysics(scene);
  engine::installAudio(scene, {true});
  if (!engine::instantiate("Scenes/Main")) {
    std::fprintf(stderr, "bench_menus: no first scene\n");
    return 1;
  }
  if (!shots.empty()) std::filesystem::create_directories(shots);

  const std::vector<Screen> screens = tour();
  const auto period = std::chrono::microseconds(16667);
  Stats boot, animating, resting, animatingCpu;
  // Below zero means not reached yet; the loop tests this and loaderMs to know which phase it is
  // in.
  double loadStepsMs = -1;  // the loader's steps, up to its fade to black
  int loadFrames = 0;
  std::vector<Stats> perScreen(screens.size());
  double loaderMs = -1;
  // The index of the screen being shown, and so also the number of screens finished.
  size_t next = 0;
  int restFrames = 0;
  bool opened = false;
  float dt = 1 / 60.0f;
  const Clock::time_point first = Clock::now();
  // At most 7200 frames, 120 s at full pace, so a screen that never comes to rest ends the run
  // with exit code 1 instead of hanging it.
  for (int frame = 0; frame < 60 * 120; ++frame) {
    const Clock::time_point t0 = Clock::now();
    const double cpu0 = cpuMs();
    scene.step(dt);
    // As the game does after its first picture: the driver's code for every drawing state.
    if (frame == 0) rs->warmUp();
    // Taken before the sleep, the checks and any picture, so none of these count as work. Frame 0
    // includes warmUp(), which therefore shows in the longest boot frame.
    const double work = ms(Clock::now() - t0), cpu = cpuMs() - cpu0;
    if (loadStepsMs < 0) {
      ++loadFrames;
      // Wall time from the first step, the pacing sleeps between frames included; that is why the
      // report gives the frame count beside it.
      if (clGameRefs::pLoader && clGameRefs::pLoader->pTitleCtrl == clLoader::enTitleCtrl::FadeOut)
        loadStepsMs = ms(Clock::now() - first);
    }
    const bool still = quiet();
    if (loaderMs < 0) {
      boot.add(work);
      // The frame that finds the menu up still belongs to the boot, but it already counts as the
      // first of the main menu's 20 resting frames below.
      if (mainMenuUp() && still) {
        loaderMs = ms(Clock::now() - first);
        opened = true;  // the first screen, the main menu, is up
        restFrames = 0;
      }
    } else {
      (still ? resting : animating).add(work);
      if (!still) animatingCpu.add(cpu);
      perScreen[next].add(work);
    }
    // Counts still frames in total, not in a row: 12 still, 3 moving and 8 more still make 20. The
    // picture is taken at the twentieth, about a third of a second of rest.
    if (opened && still && ++restFrames == 20) {
      if (!shots.empty()) {
        if (auto img = rs->capture())
          engine::image::savePng(*img, shots + "/" + screens[next].name + ".png", &error);
      }
      // Leaves before opening anything, as next is now one past the last screen; the exit code
      // reads that as success.
      if (++next == screens.size()) break;
      dismissPopups();  // one popup at a time, as the game shows them
      // The opener's own time falls outside the measured work; what the following steps do to
      // bring the screen up is counted under the new index. The first screen's opener is never
      // called, because the boot brings that menu up.
      screens[next].open();
      restFrames = 0;
    }
    // Paced from this frame's own start, so lost time is not made up: after a 25 ms frame the
    // sleep returns at once and the next step gets 0.025 s.
    std::this_thread::sleep_until(t0 + period);
    // The cap keeps a long stall, such as saving a picture, from making the animations jump: a 1 s
    // frame steps only 0.333 s.
    dt = std::min(float(ms(Clock::now() - t0) / 1000.0), 1 / 3.0f);
  }
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("bench_menus: %dx%d, %s, %zu of %zu screens\n", width, height,
              offscreen ? "offscreen" : "window", next, screens.size());
  std::printf("  loader to main menu      %.0f ms (fades 1500 ms, loading %.0f ms)\n", loaderMs,
              loaderMs - 1500);
  std::printf("  load steps               %.0f ms in %d frames (one step a frame at 60 a second)\n",
              loadStepsMs, loadFrames);
  std::printf("  boot frames work ms      p50 %.1f, longest %.1f\n", boot.pct(0.5), boot.longest());
  std::printf(
      "  animating frames (%zu)  work ms p50 %.1f, p99 %.1f, longest %.1f, over 25 ms: %ld\n",
      animating.work.size(), animating.pct(0.5), animating.pct(0.99), animating.longest(),
      long(std::count_if(animating.work.begin(), animating.work.end(), [](double w) { return w > 25; })));
  // Covers the same frames as the line above. CPU time higher than work time means several threads
  // were busy at once.
  std::printf("  animating frames cpu ms  p50 %.1f, p99 %.1f, longest %.1f (process CPU, all threads)\n",
              animatingCpu.pct(0.5), animatingCpu.pct(0.99), animatingCpu.longest());
  std::printf("  resting frames (%zu)    work ms p50 %.1f, longest %.1f\n", resting.work.size(),
              resting.pct(0.5), resting.longest());
  // Linux gives ru_maxrss in kilobytes.
  std::printf("  peak memory              %.1f MB\n", ru.ru_maxrss / 1024.0);
  // Only finished screens are listed; one the frame limit cut off is left out.
  for (size_t i = 0; i < next && i < screens.size(); ++i)
    std::printf("    %-24s work ms p50 %5.1f, longest %5.1f\n", screens[i].name, perScreen[i].pct(0.5),
                perScreen[i].longest());
  std::error_code ec;
  // The error code form does not throw, so a failed clean-up leaves the result as it is.
  std::filesystem::remove_all(dataDir, ec);
  return next == screens.size() ? 0 : 1;
}
