#pragma once
// The real first scene, "Scenes/Main", in a headless game with physics, a scripted mouse and a
// manual clock (the rival is drawn from the clock: the same races every run).
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Clock.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "src/core/clGameManager.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clProfileManager.h"
#include "src/race/clEngine.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clScreenFader.h"
#include "support/HeadlessGame.h"

namespace flow_test {

struct FirstScene {
  engine::ManualClock clock{1000};
  testing_support::HeadlessGame game;
  engine::Ref<engine::SceneObject> root;

  FirstScene() {
    engine::logging::setStderr(false);
    engine::setClock(&clock);
    engine::launch::clear();
    game.headlessRendering();
    game.input();
    engine::installPhysics(game.scene());
  }
  ~FirstScene() {
    root = {};
    engine::launch::clear();
    engine::setClock(nullptr);
    engine::logging::setStderr(false);
  }
  void boot() { root = game.instantiate("Scenes/Main"); }

  void step(int aFrames = 1) {
    for (int i = 0; i < aFrames; ++i) {
      clock.advance(testing_support::HeadlessGame::kStep);
      game.step();
    }
  }
  template <class F>
  bool stepUntil(F aDone, int aMaxFrames) {
    for (int i = 0; i < aMaxFrames; ++i) {
      if (aDone()) return true;
      step();
    }
    return aDone();
  }

  static clGameManager* flow() { return clGameRefs::pGameManager.get(); }
  static clEngine* race() { return clGameRefs::pEngine ? clGameRefs::pEngine->pScript.get() : nullptr; }
  static clMenuManager* menus() { return clMenuManager::GetInstance(); }
  // The opacity of the black cover at the flow's depth, or -1 when there is none.
  static float cover() {
    if (!clScreenFader::pInstance) return -1;
    for (const auto& f : clScreenFader::pInstance->pFadeList)
      if (f.pGUI.pDepth == clGameManager::cFADE_DEPTH) return f.pGUI.pAlpha.pCurrent;
    return -1;
  }
  static bool menuUp() {
    clGameManager* g = flow();
    return g && g->pPrgCtrl == clGameManager::enPrgCtrl::MainMenu &&
           g->pMainMenu == clGameManager::enMenuCtrl::Idle && menus() &&
           menus()->activeSubMenuIndex == clMenuManager::SUB_IDX_MAIN_MENU;
  }
  // A new profile is shown the tutorial before its first race; most tests play as a profile
  // that has seen it (tutorialSeen), the tutorial's own tests as a new one.
  bool tutorialSeen = true;
  bool bootToMenu() {
    boot();
    if (!root || !stepUntil(menuUp, 600)) return false;
    if (tutorialSeen && clGameRefs::pProfileManager) clGameRefs::pProfileManager->mSetTutorial(false);
    return true;
  }
  // Steps through the countdown until the racers are off.
  bool stepUntilRacing(int aMaxFrames = 400) {
    return stepUntil([] { return race() && race()->pPrgCtrl == clEngine::enPrgCtrl::Process; }, aMaxFrames);
  }
};

}  // namespace flow_test
