/*
 * Answers whether the mouse button or a touch is held, went down or came up inside a screen
 * region. The device type picks mouse or touch once, at construction; the regions are worked out
 * again in every enabled query. Queries answer false until mEnabled(true) is called, and the press
 * query also records which finger it saw and whether that press is new.
 */
#include "src/race/clControlBox.h"

#include "engine/input/Input.h"
#include "src/util/clGeoFunctions.h"

namespace {
constexpr float cLOWER_REGION_DIVISOR = 1.2f;  // the lower five sixths of the screen

engine::Vector2 mouse2D() {
  engine::Vector3 m = engine::Input::mousePosition();
  return {m.x, m.y};
}
}  // namespace

clControlBox::clControlBox() {
  pType = engine::Input::deviceType() == engine::DeviceType::Desktop ? enControlType::Mouse
                                                                     : enControlType::Touch;
  mUpdateRegions();
  pEnabled = false;
}

void clControlBox::mUpdateRegions() {
  // A screen 1200 pixels high gives a region 1000 pixels high, over the full width.
  pRegion.pDown = engine::Rect(0, 0, float(engine::Input::screenWidth()),
                               float(engine::Input::screenHeight()) / cLOWER_REGION_DIVISOR);
  pRegion.pUp = engine::Rect(0, 0, 0, 0);
}

const engine::Rect* clControlBox::mRegion(enControlButton aID) const {
  switch (aID) {
    case enControlButton::RegionDown:
      return &pRegion.pDown;
    case enControlButton::RegionUp:
      return &pRegion.pUp;
    default:
      // An ID without a region gives null, which the queries turn into false.
      return nullptr;
  }
}

bool clControlBox::mIsControlPress(enControlButton aID, engine::Vector3& aTouchPos) {
  if (!pEnabled) return false;
  // The refresh comes before the lookup because mRegion points into pRegion. The early exits leave
  // aTouchPos, pPressFinger and pPressBegan as they were, so read them only after a true answer.
  mUpdateRegions();
  const engine::Rect* region = mRegion(aID);
  if (!region) return false;
  if (pType == enControlType::Mouse) {
    if (!engine::Input::getMouseButton(0)) return false;
    engine::Vector2 m = mouse2D();
    bool inside = clGeoFunctions::mPointInRect(m, *region);
    if (aID == enControlButton::RegionUp || inside) aTouchPos = {m.x, m.y, 0};
    pPressFinger = -1;
    pPressBegan = engine::Input::getMouseButtonDown(0);
    return inside;
  }
  bool result = false;
  for (const engine::Touch& t : engine::Input::touches()) {
    result = clGeoFunctions::mPointInRect(t.position, *region);
    if (result && aID == enControlButton::RegionDown) aTouchPos = {t.position.x, t.position.y, 0};
    pPressFinger = t.fingerId;
    pPressBegan = t.phase == engine::TouchPhase::Began;
  }
  return result;
}

bool clControlBox::mIsControlDown(enControlButton aID) {
  if (!pEnabled) return false;
  mUpdateRegions();
  const engine::Rect* region = mRegion(aID);
  if (!region) return false;
  if (pType == enControlType::Mouse)
    return engine::Input::getMouseButtonDown(0) && clGeoFunctions::mPointInRect(mouse2D(), *region);
  bool result = false;
  // Only touches that began this frame are looked at; a finger that slides into the region later
  // does not count as down.
  for (const engine::Touch& t : engine::Input::touches())
    if (t.phase == engine::TouchPhase::Began) result = clGeoFunctions::mPointInRect(t.position, *region);
  return result;
}

bool clControlBox::mIsControlUp(enControlButton aID) {
  if (!pEnabled) return false;
  mUpdateRegions();
  const engine::Rect* region = mRegion(aID);
  if (!region) return false;
  if (pType == enControlType::Mouse)
    return engine::Input::getMouseButtonUp(0) && clGeoFunctions::mPointInRect(mouse2D(), *region);
  // A touch cancelled by the system counts as lifted, so a caller waiting for the release still
  // gets it.
  bool result = false;
  for (const engine::Touch& t : engine::Input::touches())
    if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)
      result = clGeoFunctions::mPointInRect(t.position, *region);
  return result;
}
