/*
 * Turns pointer input over a 2D collider into press and release notifications, and keeps the
 * shared list of enabled buttons that the key handling in clMenuManager searches. onCreate picks
 * the camera, and the update projects the pointer through it and asks physics which collider lies
 * there. isRollOverStateOn carries a press from one frame to the next, so the touch-down goes out
 * once per press. Finger releases, mouse releases and key presses take different paths but end in
 * the same mPostTouchUp.
 */
#include "src/ui/clMenuTouchComponent.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clSwipeControl.h"
#include "src/services/clSoundManager.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clNotificationCenter.h"

namespace {
// A function-local static is built on first use, so the list exists however early the first button
// is enabled.
std::vector<engine::Ref<clMenuTouchComponent>>& liveList() {
  static std::vector<engine::Ref<clMenuTouchComponent>> list;
  return list;
}
}  // namespace
QUORVANE_PROCESS_STATE(list) { liveList().clear(); }

// The reference is to the shared list itself, which onEnable and onDisable change. A press can do
// either through its handlers, so a loop over the list has to stop after pressing, as
// clMenuManager::mHandleKeys does by returning.
const std::vector<engine::Ref<clMenuTouchComponent>>& clMenuTouchComponent::mLive() {
  auto& list = liveList();
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r; }), list.end());
  return list;
}

void clMenuTouchComponent::onCreate() {
  if (useGameCamera) {
    if (clGameRefs::pMainCamera && clGameRefs::pMainCamera->pObject)
      pCamera = clGameRefs::pMainCamera->pObject->getComponent<engine::Camera>();
  } else if (clMenuManager* manager = clMenuManager::GetInstance()) {
    pCamera = manager->pMenuCameraObject;
  }
  // A scene without menus (the race scene) still has the menu camera the race interface's
  // pause button is seen through.
  if (!pCamera && !useGameCamera && clGameRefs::pMenuCamera && clGameRefs::pMenuCamera->pObject)
    pCamera = clGameRefs::pMenuCamera->pObject->getComponent<engine::Camera>();
  // With useGameCamera there is no fallback: a race button is not hit-tested through the menu
  // camera.
  if (!pCamera && !useGameCamera)
    if (engine::SceneObject* o = engine::findObject("MenuCamera"))
      pCamera = o->getComponent<engine::Camera>();
  if (!pCamera) engine::log("ERROR: No Menu Camera Found!");
  isRollOverStateOn = false;
  pOriginalScale = transform().localScale();
  // Both scales are fixed here, so a release returns to the scale at creation. A scale of 2 grows
  // to 2.2 while pressed.
  pRolloverScale = pOriginalScale * 1.1f;
  requestWasByMouseClick = false;
  lastTouchPosition = {-5000, 5000};
  previousInputEnableState = isInputEnabled;
  if (engine::Collider2D* c = mCollider()) c->setEnabled(isInputEnabled);
}

void clMenuTouchComponent::onEnable() { liveList().push_back(this); }

void clMenuTouchComponent::onDisable() {
  auto& list = liveList();
  list.erase(
      std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.get() == this; }),
      list.end());
}

engine::Collider2D* clMenuTouchComponent::mCollider() const { return getComponent<engine::Collider2D>(); }

// The memory is one level deep. Starting enabled, one call with false lets
// RestorePreviousInputState enable the button again; after a second call with false the remembered
// state is false too.
void clMenuTouchComponent::SetInputEnabled(bool state) {
  previousInputEnableState = isInputEnabled;
  isInputEnabled = state;
  if (engine::Collider2D* c = mCollider()) c->setEnabled(state);
}

void clMenuTouchComponent::RestorePreviousInputState() {
  isInputEnabled = previousInputEnableState;
  if (engine::Collider2D* c = mCollider()) c->setEnabled(isInputEnabled);
}

// The query's result must be this very collider, so a different one found at that point makes this
// false. aWorldPoint is filled in even then, but stays untouched without a camera or collider.
bool clMenuTouchComponent::mIsOverElement(engine::Vector2 aScreenPoint, engine::Vector2* aWorldPoint) const {
  engine::Collider2D* own = mCollider();
  if (!pCamera || !own) return false;
  engine::Vector3 world = pCamera->screenToWorldPoint({aScreenPoint.x, aScreenPoint.y, 0});
  if (aWorldPoint) *aWorldPoint = {world.x, world.y};
  return engine::physics2d::overlapPoint({world.x, world.y}, engine::layers::kAllLayers,
                                         pCamera->transform().forward()) == own;
}

std::optional<clNotification::Data> clMenuTouchComponent::mData() const {
  // The first value decides: with it empty, the second is not sent either.
  if (touchNotificationHash.empty()) return std::nullopt;
  return clNotification::Data{{HASHTABLE_STR, touchNotificationHash},
                              {HASHTABLE_STR2, touchNotificationHash2}};
}

void clMenuTouchComponent::mPostTouchDown() {
  if (!touchDownNotification.empty())
    clNotificationCenter::PostNotification(this, touchDownNotification, mData());
  if (soundOnTouchDown && clGameRefs::pSoundManager)
    clGameRefs::pSoundManager->mPlaySound(touchDownSoundID, false, 1.0f);
}

void clMenuTouchComponent::mPostTouchUp() {
  if (!touchUpNotification.empty())
    clNotificationCenter::PostNotification(this, touchUpNotification, mData());
}

void clMenuTouchComponent::mPressByKey() {
  if (!touchEventsEnabled) return;
  // The touch-down handlers may destroy or disable this button, so both are checked before the
  // touch-up.
  engine::Ref<clMenuTouchComponent> self(this);
  mPostTouchDown();
  if (self && self->isInputEnabled) self->mPostTouchUp();
}

void clMenuTouchComponent::onUpdate() {
  // A drag over a swipe carousel never presses a button.
  if (!isInputEnabled || clSwipeControl::SwipeControlHasInputLock()) return;
  const engine::Ref<clMenuTouchComponent> self(this);  // a handler may destroy this button
  bool hit = false, ended = false;
  if (engine::Input::touchCount() > 0) {
    const engine::Touch t = engine::Input::getTouch(0);
    engine::Vector2 world;
    // A cancelled touch counts as no hit, so it ends the press below without a touch-up.
    if (t.phase != engine::TouchPhase::Canceled && mIsOverElement(t.position, &world)) {
      hit = true;
      ended = t.phase == engine::TouchPhase::Ended;
      lastTouchPosition = world;
    }
  }
  if (engine::Input::deviceType() == engine::DeviceType::Desktop) {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    engine::Vector2 world;
    if (engine::Input::getButton("Fire1") && mIsOverElement({mouse.x, mouse.y}, &world)) {
      hit = true;
      requestWasByMouseClick = true;
      lastTouchPosition = world;
    }
    if (debugTouchUp) {
      // Cleared before posting, so one setting of the flag posts once.
      debugTouchUp = false;
      clNotificationCenter::PostNotification(this, touchUpNotification,
                                             clNotification::Data{{HASHTABLE_STR, touchNotificationHash},
                                                                  {HASHTABLE_STR2, touchNotificationHash2}});
      if (!self) return;
    }
  }
  if (hit) {
    // Already pressed: a finger lifted over the element posts here. The next update without a hit
    // restores the scale and posts nothing more, since requestWasByMouseClick is false for a
    // touch.
    if (isRollOverStateOn) {
      if (ended && touchEventsEnabled) mPostTouchUp();
      return;
    }
    // The touch phase is not checked, so a finger or held mouse button that slides onto the
    // element also starts a press.
    isRollOverStateOn = true;
    if (rolloverEnabled && rollOverType == SCALE) transform().setLocalScale(pRolloverScale);
    if (touchEventsEnabled) mPostTouchDown();
    return;
  }
  if (!isRollOverStateOn) return;
  isRollOverStateOn = false;
  if (rolloverEnabled && rollOverType == SCALE) transform().setLocalScale(pOriginalScale);
  if (requestWasByMouseClick) {
    requestWasByMouseClick = false;
    // A click counts when the button is let go and its last held position still finds this
    // element; a pointer dragged off while held cancels the press, as a finger sliding off does.
    const bool released = !engine::Input::getButton("Fire1");
    // Held over the element in one frame and let go by the next, the mouse posts here. Dragged off
    // while still held, released is false and the press state is already cleared, so letting go
    // later posts nothing.
    if (released && touchEventsEnabled && pCamera) {
      engine::Collider2D* own = mCollider();
      if (own && engine::physics2d::overlapPoint(lastTouchPosition, engine::layers::kAllLayers,
                                                 pCamera->transform().forward()) == own)
        mPostTouchUp();
    }
  }
}
