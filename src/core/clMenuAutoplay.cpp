/*
 * Clicks through the menus without a player. Each update either counts a press in progress or asks
 * mRestingPlayButton which button, if any, may be clicked now. Rest time grows only while that
 * answer and the game manager's state both allow a click; once it is long enough, the mouse is
 * moved and pressed. The release comes some updates later, so pHeld carries the press from one
 * update to the next.
 */
#include "src/core/clMenuAutoplay.h"

#include "engine/input/Input.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/scene/Time.h"
#include "src/core/clGameManager.h"
#include "src/core/clGameRefs.h"
#include "src/race/clRaceBot.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clPopupManager.h"

void clMenuAutoplay::mAttachFromLaunchOptions(engine::SceneObject& aObject) {
  // The component check keeps a repeated call from adding a second clicker.
  if (engine::launch::get("autoplay") && !aObject.getComponent<clMenuAutoplay>())
    aObject.addComponent<clMenuAutoplay>();
  clRaceBot::mAttachFromLaunchOptions(aObject);
}

clMenuTouchComponent* clMenuAutoplay::mRestingPlayButton() {
  clMenuManager* menus = clMenuManager::GetInstance();
  if (!menus || menus->pCurrentState != clMenuManager::IDLE ||
      menus->requestedMenuIndexBuffer != clMenuManager::SUB_IDX_NONE)
    return nullptr;
  // The main menu's play button; on the tutorial menu and the results the button Enter presses
  // (go, continue).
  const int shown = menus->activeSubMenuIndex;
  const bool main = shown == clMenuManager::SUB_IDX_MAIN_MENU;
  if (!main && shown != clMenuManager::SUB_IDX_TUTORIAL && shown != clMenuManager::SUB_IDX_GAME_OVER &&
      shown != clMenuManager::SUB_IDX_VICTORY)
    return nullptr;
  // A popup over the menu (the unlock popup after a race) is answered with its main button.
  clPopup* popup = nullptr;
  // Only the last popup in the list counts, and a null entry there means no button for now.
  if (menus->pPopupManager && !menus->pPopupManager->popupList.empty()) {
    popup = menus->pPopupManager->popupList.back().get();
    if (!popup) return nullptr;
  }
  for (const engine::Ref<clMenuTouchComponent>& t : clMenuTouchComponent::mLive()) {
    if (!t || !t->isInputEnabled) continue;
    if (popup  ? !(t->enterKey && t->transform().isChildOf(&popup->transform()))
        : main ? t->touchUpNotification != NTF::BTN_PLAY
               : !(t->enterKey && menus->pSubMenu && t->transform().isChildOf(&menus->pSubMenu->transform())))
      continue;
    // One pivot still moving, on the button or a parent, rejects the whole request instead of
    // trying the next button, because a click aimed at a sliding button could miss.
    for (engine::Transform* p = &t->transform(); p; p = p->parent())
      if (auto* pivot = p->object().getComponent<clMenuPositionComponent>(); pivot && !pivot->IsIdle())
        return nullptr;
    return t.get();
  }
  return nullptr;
}

void clMenuAutoplay::onUpdate() {
  // The press sets 0 and each later update adds one, so with cHOLD_FRAMES at 3 the release falls
  // on the third update after the press. Clearing pRestTime makes the next click wait its full
  // time again.
  if (pHeld >= 0) {
    if (++pHeld >= cHOLD_FRAMES) {
      engine::InputInjector::mouseButton(0, false);
      pHeld = -1;
      pRestTime = 0;
    }
    return;
  }
  clGameManager* flow = clGameRefs::pGameManager.get();
  clMenuTouchComponent* play = mRestingPlayButton();
  const bool menuUp = flow && ((flow->pPrgCtrl == clGameManager::enPrgCtrl::MainMenu &&
                                flow->pMainMenu == clGameManager::enMenuCtrl::Idle) ||
                               flow->pPrgCtrl == clGameManager::enPrgCtrl::Idle);
  // An update without a clickable button restarts the wait, so the rest must be unbroken.
  if (!menuUp || !play || !play->pCamera) {
    pRestTime = 0;
    return;
  }
  pRestTime += engine::time().deltaTime;
  clMenuManager* menus = clMenuManager::GetInstance();
  const bool results = menus && (menus->activeSubMenuIndex == clMenuManager::SUB_IDX_VICTORY ||
                                 menus->activeSubMenuIndex == clMenuManager::SUB_IDX_GAME_OVER);
  if (pRestTime < (results ? cRESULTS_TIME : cSETTLE_TIME)) return;
  const engine::Vector3 s = play->pCamera->worldToScreenPoint(play->transform().position());
  engine::InputInjector::mouseMove({s.x, s.y});
  engine::InputInjector::mouseButton(0, true);
  pHeld = 0;
  ++pPresses;
}
