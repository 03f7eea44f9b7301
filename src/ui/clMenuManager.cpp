#include "src/ui/clMenuManager.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameRefs.h"
#include "src/services/clGameService.h"
#include "src/services/clNewsManager.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clPopupManager.h"
#include "src/ui/clSubMain.h"

engine::Ref<clMenuManager> clMenuManager::instance;  // kept across resets: a weak handle

void clMenuManager::onCreate() {
  clNotificationCenter::AddObserver(this, NTF::GO_PREVIOUS);
  clNotificationCenter::AddObserver(this, NTF::GO_MAIN_MENU);
  clNotificationCenter::AddObserver(this, NTF::CLEAR_ALL_MENUS);  // registered, no handler
  clNotificationCenter::AddObserver(this, NTF::NEWSFEED_RESULT);
  instance = this;
  mFindMenuCamera();
  // The local game service's leaderboard screen is one of our popups (nothing without a manager).
  clGameService::mInstance().mSetLeaderboardScreen(&clSubMain::mShowLeaderboardPopup);
}

void clMenuManager::mFindMenuCamera() {
  // A MenuManager nested from its own template cannot name the scene's camera: find it by name.
  if (pMenuCameraObject) return;
  // Falls back in order: the camera held by clGameRefs first, then a search of the scene by name.
  if (clGameRefs::pMenuCamera && clGameRefs::pMenuCamera->pObject)
    pMenuCameraObject = clGameRefs::pMenuCamera->pObject->getComponent<engine::Camera>();
  else if (engine::SceneObject* o = engine::findObject("MenuCamera"))
    pMenuCameraObject = o->getComponent<engine::Camera>();
}

void clMenuManager::onDestroy() {
  // A manager destroyed after a newer one took over must leave the newer one's pointer alone.
  if (instance.get() == this) instance.reset();
}

void clMenuManager::Initialize() {
  if (!pPopupManager) engine::log("ERROR: PopupManager not assigned!");
  for (const std::string& entry : pSubMenus)
    if (entry.empty())  // cNO_SUB_MENU marks an index the game leaves unused on purpose
      engine::log("ERROR: Sub menu not assigned. Check the submenus array on the MenuManager prefab.");
  mFindMenuCamera();
  pCurrentState = INITIALIZE;
}

void clMenuManager::RequestMenuIndex(int menuIdx) {
  // OFFLINE has no step in the update, so a request has to wake the manager first. The slot holds
  // one index, so the latest request wins, and it also drops a pending clear: one arriving during
  // a clear's TRANSITION_OUT turns it into an ordinary switch.
  if (pCurrentState == OFFLINE) pCurrentState = IDLE;
  requestedClearMenus = false;
  requestedMenuIndexBuffer = menuIdx;
}

void clMenuManager::NTF_NEWSFEED_RESULT(const clNotification& n) {
  int32_t result = -1;
  // A missing result key counts as a failure, and just a result of 0 opens the page.
  if (!n.mTryGetInt(NTF::KEY_RESULT, result) || result != 0) return;
  if (clNewsManager* news = clGameRefs::pNewsManager.get())
    engine::url::open(news->pStoreURL);
  else
    engine::log("WARNING: news feed result without a news manager");
}

void clMenuManager::IOS_MSG_SHARE_COMPLETED(const std::string& /*msg*/) {
  clNotificationCenter::PostNotification(this, NTF::HIGH_SCORE_SHARE_COMPLETE);
}

void clMenuManager::IOS_MSG_SHARE_FAILED(const std::string& /*msg*/) {
  clNotificationCenter::PostNotification(this, NTF::HIGH_SCORE_SHARE_FAILED);
}

void clMenuManager::onUpdate() {
  // Runs before the state step, so a request that a key puts in the buffer can be served in this
  // same update.
  mHandleKeys();
  switch (pCurrentState) {
    case INITIALIZE:
      if (pPopupManager) pPopupManager->Initialize();
      requestedClearMenus = false;
      activeSubMenuIndex = SUB_IDX_NONE;
      previousSubMenuIndex = SUB_IDX_NONE;
      // The first menu takes the ordinary path: the index is buffered here and mUpdateIdle makes
      // the menu in the next update.
      RequestMenuIndex(initializationMenuIndex);
      pCurrentState = IDLE;
      break;
    case IDLE:
      mUpdateIdle();
      break;
    case TRANSITION_OUT:
      mUpdateTransitionOut();
      break;
    case TRANSITION_IN:
      // One update after the menu was made, its index becomes the active one and the slot is free
      // for the next request.
      activeSubMenuIndex = requestedMenuIndexBuffer;
      requestedMenuIndexBuffer = SUB_IDX_NONE;
      pCurrentState = IDLE;
      break;
    case NOT_INITIALIZED:
    case OFFLINE:
    case WAITING:
      break;
  }
}

std::string clMenuManager::mScreenName(int aIndex) {
  static const char* const names[] = {"main", "options",  "results", "tutorial", "pause",
                                      "shop", "missions", "map",     "console",  "results"};
  if (aIndex >= 0 && aIndex < int(sizeof names / sizeof names[0])) return names[aIndex];
  return "menu " + std::to_string(aIndex);
}

engine::Ref<engine::SceneObject> clMenuManager::mInstantiateSubMenu(int aIndex) {
  if (aIndex < 0 || aIndex >= static_cast<int>(pSubMenus.size()) || pSubMenus[aIndex].empty() ||
      pSubMenus[aIndex] == cNO_SUB_MENU)
    return {};
  engine::Ref<engine::SceneObject> made = engine::instantiate(cSUB_MENU_FOLDER + pSubMenus[aIndex]);
  if (made) engine::log("screen: " + mScreenName(aIndex));  // the run's flow, one line a screen
  return made;
}

void clMenuManager::mUpdateIdle() {
  if (requestedClearMenus) {
    if (activeSubMenuIndex == SUB_IDX_NONE) {
      requestedClearMenus = false;
      return;
    }
    if (pSubMenu) {
      pSubMenu->SpringOutComponents();
      pSubMenu->UnRegisterObservers();
    } else {
      engine::log("Request to clear menu has failed because there is no submenu object instantiated!");
    }
    pCurrentState = TRANSITION_OUT;
    return;
  }
  if (requestedMenuIndexBuffer == SUB_IDX_NONE) return;
  if (requestedMenuIndexBuffer == activeSubMenuIndex) {
    requestedMenuIndexBuffer = SUB_IDX_NONE;
    return;
  }
  if (activeSubMenuIndex == SUB_IDX_NONE) {
    engine::Ref<engine::SceneObject> made = mInstantiateSubMenu(requestedMenuIndexBuffer);
    if (!made) {
      // Retried every update; said once per failing request so the log stays readable.
      if (pLoggedMissingIndex != requestedMenuIndexBuffer)
        engine::log("Unable to instantiate requested sub menu with index: " +
                    std::to_string(requestedMenuIndexBuffer));
      pLoggedMissingIndex = requestedMenuIndexBuffer;
      return;
    }
    pLoggedMissingIndex = SUB_IDX_NONE;
    pSubMenu = made->getComponent<clSubMenu>();
    made->transform().setParent(&transform(), false);
    if (pSubMenu) {
      pSubMenu->SpringInComponents();
      pSubMenu->RegisterObservers();
    } else {
      engine::log("Unable to retrieve subMenu component from subMenu prefab: " + made->name());
    }
    pCurrentState = TRANSITION_IN;
    return;
  }
  if (pSubMenu) {
    pSubMenu->SpringOutComponents();
    pSubMenu->UnRegisterObservers();
  } else {
    engine::log("ERROR: failed to transition out the current subMenu because it's null!");
  }
  pCurrentState = TRANSITION_OUT;
}

// The old menu's destruction is scheduled and the new one is made in the same step, so both exist
// during the 0.5 s delay while one springs out and the other in.
void clMenuManager::mUpdateTransitionOut() {
  if (requestedClearMenus) {
    requestedClearMenus = false;
    previousSubMenuIndex = activeSubMenuIndex;
    activeSubMenuIndex = SUB_IDX_NONE;
    if (pSubMenu) engine::destroy(&pSubMenu->object(), TIME_TO_DELETE_OLD_SUB_MENU_DELAY);
    pSubMenu.reset();
    pCurrentState = OFFLINE;
    return;
  }
  // Repeating these lines on a retry changes nothing: the active index is still the old one and
  // pSubMenu is already empty.
  previousSubMenuIndex = activeSubMenuIndex;
  if (pSubMenu) engine::destroy(&pSubMenu->object(), TIME_TO_DELETE_OLD_SUB_MENU_DELAY);
  pSubMenu.reset();
  engine::Ref<engine::SceneObject> made = mInstantiateSubMenu(requestedMenuIndexBuffer);
  if (!made) {
    if (pLoggedMissingIndex != requestedMenuIndexBuffer)
      engine::log("Unable to transition in requested sub menu with index: " +
                  std::to_string(requestedMenuIndexBuffer));
    pLoggedMissingIndex = requestedMenuIndexBuffer;
    // The state stays TRANSITION_OUT, so IsMenuIdle is false until the index can be made, another
    // one is requested or a clear arrives.
    return;
  }
  pLoggedMissingIndex = SUB_IDX_NONE;
  pSubMenu = made->getComponent<clSubMenu>();
  if (!pSubMenu) {
    engine::log("ERROR: unable to retrieve submenu component class: " + made->name());
  } else {
    pSubMenu->SpringInComponents();
    pSubMenu->RegisterObservers();
  }
  made->transform().setParent(&transform(), false);
  pCurrentState = TRANSITION_IN;
}

namespace {
// The world z of a button: smaller is nearer the menu camera, which looks along +z.
float depthOf(const clMenuTouchComponent& b) { return b.transform().position().z; }
// A button due for destruction is left out, or it could still set the nearest depth and hide the
// layer behind it.
bool usable(const clMenuTouchComponent& b) {
  return b.isInputEnabled && b.isActiveAndEnabled() && !b.object().destroyRequested();
}
}  // namespace

bool clMenuManager::mHandleKeys() {
  using engine::Input;
  using engine::KeyCode;
  using engine::PadButton;
  bool acted = false;
  if (engine::Scene* scene = engine::Scene::current()) acted = pFocus.mUpdate(*scene, this);
  const bool back = Input::getKeyDown(KeyCode::Escape) || Input::getPadButtonDown(PadButton::B);
  // Start confirms too on a menu, as on most pads' title screens (in a race it pauses).
  const bool enter = Input::getKeyDown(KeyCode::Return) || Input::getKeyDown(KeyCode::Space) ||
                     Input::getPadButtonDown(PadButton::A) || Input::getPadButtonDown(PadButton::Start);
  char letter = 0;
  for (char c = 'a'; c <= 'z' && !letter; ++c)
    if (Input::getKeyDown(static_cast<KeyCode>(c))) letter = c;
  // In the race (no menu shown) Start is the pause, as the race's own pause button posts it; the
  // game manager takes it while a race runs. On a menu (the pause card too) Start confirms.
  const bool menuShown = pSubMenu || (pPopupManager && !pPopupManager->popupList.empty());
  if (Input::getPadButtonDown(PadButton::Start) && !menuShown && pCurrentState == OFFLINE) {
    clNotificationCenter::PostNotification(this, NTF::BTN_PAUSE);
    return true;
  }
  if (!back && !enter && !letter) return acted;
  if (pCurrentState != IDLE || requestedMenuIndexBuffer != SUB_IDX_NONE || requestedClearMenus) return acted;
  // The focused button, where the keys or the controller have shown one.
  if (enter && pFocus.mFocused()) {
    pFocus.mFocused()->mPressByKey();
    return true;
  }
  // Only the nearest layer of buttons takes keys: a popup's buttons cover the sub-menu's.
  float nearest = 1e30f;
  for (const auto& b : clMenuTouchComponent::mLive())
    if (b && usable(*b)) nearest = std::min(nearest, depthOf(*b));
  for (const auto& b : clMenuTouchComponent::mLive()) {
    if (!b || !usable(*b) || depthOf(*b) > nearest + 0.5f) continue;
    const bool letterHit = letter && b->letterKey.size() == 1 && (b->letterKey[0] | 0x20) == letter;
    if ((back && b->backKey) || (enter && b->enterKey) || letterHit) {
      b->mPressByKey();
      return true;
    }
  }
  // Nothing in front claims Escape: the sub-menu decides (the main menu asks before quitting).
  const bool popupShown = pPopupManager && !pPopupManager->popupList.empty();
  if (back && !popupShown && pSubMenu) return pSubMenu->OnBackKey();
  return acted;
}
