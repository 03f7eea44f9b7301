#pragma once
// The real first scene booted to its main menu, with the menus pressed as a player presses them:
// the scripted mouse clicks a button where the menu camera shows it, so the press goes through
// the button's 2D collider, its touch component and the bus. Addresses the game opens are
// recorded instead of reaching a browser.
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "engine/platform/UrlOpener.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clPopupManager.h"
#include "src/ui/clPopupOk.h"

namespace menu_scene {

struct MenuScene : ::testing::Test {
  flow_test::FirstScene s;
  std::vector<std::string> opened;  // addresses handed to the browser

  void SetUp() override {
    engine::url::setLauncher([this](const std::string& address) {
      opened.push_back(address);
      return true;
    });
    ASSERT_TRUE(s.bootToMenu());
    ASSERT_TRUE(settle());
  }
  void TearDown() override { engine::url::setLauncher({}); }

  static clMenuManager* menus() { return flow_test::FirstScene::menus(); }
  static clPopupManager* popups() { return menus() ? menus()->pPopupManager.get() : nullptr; }

  static bool usable(const clMenuTouchComponent& b) {
    return b.isInputEnabled && b.isActiveAndEnabled() && !b.object().destroyRequested();
  }
  static bool atRest(const clMenuTouchComponent& b) {
    for (const engine::Transform* p = &b.transform(); p; p = p->parent())
      if (auto* pivot = p->object().getComponent<clMenuPositionComponent>(); pivot && !pivot->IsIdle())
        return false;
    return true;
  }
  // The nearest usable button whose release posts aNotification, or null.
  static clMenuTouchComponent* button(const std::string& aNotification) {
    clMenuTouchComponent* found = nullptr;
    for (const auto& b : clMenuTouchComponent::mLive())
      if (b && b->touchUpNotification == aNotification && usable(*b) &&
          (!found || b->transform().position().z < found->transform().position().z))
        found = b.get();
    return found;
  }
  // The menu manager has carried out every request and nothing that can be pressed still moves.
  static bool quiet() {
    clMenuManager* m = menus();
    if (!m || !m->IsMenuIdle() || m->requestedMenuIndexBuffer != clMenuManager::SUB_IDX_NONE) return false;
    for (const auto& b : clMenuTouchComponent::mLive())
      if (b && usable(*b) && !atRest(*b)) return false;
    return true;
  }
  bool settle(int aMaxFrames = 240) { return s.stepUntil(quiet, aMaxFrames); }

  // A mouse click on the button's centre: down for two frames, then up; the release posts.
  void click(const clMenuTouchComponent& aButton) {
    const engine::Vector3 p = aButton.pCamera->worldToScreenPoint(aButton.transform().position());
    const int f = s.game.frame();
    s.game.input().mouseMove(f + 1, {p.x, p.y}).mouseDown(f + 1, {p.x, p.y}).mouseUp(f + 3);
    s.step(4);
  }
  // Clicks the button of aNotification once the screen is quiet; false when there is none.
  bool press(const std::string& aNotification) {
    if (!settle()) return false;
    clMenuTouchComponent* b = button(aNotification);
    if (!b) return false;
    click(*b);
    return true;
  }

  // The newest popup as a text popup, or null.
  static clPopupOk* topPopup() {
    clPopupManager* p = popups();
    return p && !p->popupList.empty() ? dynamic_cast<clPopupOk*>(p->popupList.back().get()) : nullptr;
  }
  static std::string popupText() {
    clPopupOk* p = topPopup();
    if (!p) return "-";
    return (p->caption ? p->caption->text : "") + "|" + (p->message ? p->message->text : "") + "|" +
           (p->buttonAText ? p->buttonAText->text : "");
  }
  // Presses the top popup's first button and waits for the screen to be quiet again.
  bool answerPopup() { return press(clPopupManager::NTF_BTN_A) && settle(); }
};

}  // namespace menu_scene
