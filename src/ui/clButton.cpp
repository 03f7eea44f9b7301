/*
 * Turns the first touch or the left mouse button into the states Null, Down and Up by testing the
 * pointer against the button's own collider. mInput works out the wanted state, and
 * mSetInputControl stores it, sets the scale and calls the callbacks. Up is reached only from
 * Down, so a click needs both press and release on the button. The camera is looked up once in
 * onCreate, and without one no point counts as inside.
 */
#include "src/ui/clButton.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"

void clButton::onCreate() {
  pTransform = &transform();
  if (clGameRefs::pMenuCamera && clGameRefs::pMenuCamera->pObject)
    pCamera = clGameRefs::pMenuCamera->pObject->getComponent<engine::Camera>();
}

void clButton::onStart() {
  pControl.pType = engine::Input::deviceType() == engine::DeviceType::Desktop ? enControlType::Mouse
                                                                              : enControlType::Touch;
  pControl.pState = enControlState::Null;
  // Overrides an mEnabled(false) made before the first frame.
  pEnabled = true;
}

bool clButton::mPointInArea(engine::Vector2 aScreenPoint) const {
  auto* own = getComponent<engine::Collider2D>();
  if (!pCamera || !own) return false;
  engine::Vector3 world = pCamera->screenToWorldPoint({aScreenPoint.x, aScreenPoint.y, 0});
  // The hit must be this button's own collider, so another one returned for the same point blocks
  // the press.
  return engine::physics2d::overlapPoint({world.x, world.y}, engine::layers::kAllLayers,
                                         pCamera->transform().forward()) == own;
}

void clButton::mInput() {
  if (!pEnabled || !clGameData::pGame.pRunning) return;
  using engine::Input;
  if (pControl.pType == enControlType::Touch) {
    if (Input::touchCount() < 1) return;
    const engine::Touch t = Input::getTouch(0);
    const bool in = mPointInArea(t.position);
    // Sliding off cancels the press, and sliding back does not restore it, because Down needs a
    // new Began.
    if (t.phase == engine::TouchPhase::Began && pControl.pState != enControlState::Down && in)
      mSetInputControl(enControlState::Down);
    else if (t.phase == engine::TouchPhase::Moved && pControl.pState != enControlState::Null && !in)
      mSetInputControl(enControlState::Null);
    else if (t.phase == engine::TouchPhase::Ended)
      mSetInputControl(in && pControl.pState == enControlState::Down ? enControlState::Up
                                                                     : enControlState::Null);
    return;
  }
  // Only the button's edges are read here: dragging the mouse off keeps Down and the larger scale
  // until release, which then gives Null.
  const engine::Vector3 m = Input::mousePosition();
  if (Input::getMouseButtonDown(0))
    mSetInputControl(mPointInArea({m.x, m.y}) ? enControlState::Down : enControlState::Null);
  else if (Input::getMouseButtonUp(0))
    mSetInputControl(mPointInArea({m.x, m.y}) && pControl.pState == enControlState::Down
                         ? enControlState::Up
                         : enControlState::Null);
}

void clButton::mSetInputControl(enControlState aState) {
  switch (aState) {
    // Returns before mOnEvent, so a cancelled press resets the scale but tells no listener.
    case enControlState::Null:
      pControl.pState = enControlState::Null;
      mApplySprites();
      return;
    case enControlState::Up:
      if (pControl.pState != enControlState::Down) return;
      pControl.pState = enControlState::Up;
      mApplySprites();
      if (mOnEventUp) mOnEventUp();
      break;
    case enControlState::Down:
      if (pControl.pState == enControlState::Down) return;
      pControl.pState = enControlState::Down;
      mApplySprites();
      if (mOnEventDown) mOnEventDown();
      break;
  }
  if (mOnEvent) mOnEvent(pControl.pState);
}

void clButton::mApplySprites() {
  pTransform->setLocalScale(pControl.pState == enControlState::Down ? cBUTTON_PRESS_STATE_SCALE
                                                                    : cBUTTON_NORMAL_STATE_SCALE);
}
