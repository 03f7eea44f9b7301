/*
 * Runs the part of a popup's life that all popup classes share: the pivot springs in at start, an
 * optional timer asks the manager for dismissal, and Cleanup cuts the ties to manager and shadow.
 * Depth comes from SetZorder, which has to precede AttachShadow because the shadow reads zOrder
 * once, when it is created.
 */
#include "src/ui/clPopup.h"

#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Time.h"
#include "src/ui/clFadeShadow.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clPopupManager.h"

void clPopup::onStart() {
  if (pivot) pivot->SpringToShowingPosition(0);
}

void clPopup::onUpdate() {
  if (!autoDismiss) return;
  autoDismissElapsedTime += engine::time().deltaTime;
  if (autoDismissElapsedTime < autoDismissTime) return;
  // Cleared before the request, so that it goes out once even if the popup lives on for further
  // frames.
  autoDismiss = false;
  if (managerRef) managerRef->RequestDismissPopUp(popupID);
}

void clPopup::Cleanup() {
  // The subclass hook runs first, while managerRef and the shadow are still available to it.
  WillCleanup();
  managerRef.reset();
  if (shadowInstance) shadowInstance->RequestfadeOut();
}

void clPopup::SetZorder(float value) {
  zOrder = value;
  if (pivot) {
    // Both spring targets take the new depth too; otherwise the next move would carry the pivot
    // back to the old one.
    pivot->showingPosition.z = value;
    pivot->hiddenPosition.z = value;
    engine::Vector3 p = pivot->transform().localPosition();
    pivot->transform().setLocalPosition({p.x, p.y, value});
  }
  // The full-screen blocker sits just behind the popup, in front of everything earlier, so that
  // a press beside the popup reaches no button below it.
  if (inputBlocker) {
    engine::Vector3 p = inputBlocker->transform().position();
    inputBlocker->transform().setPosition({p.x, p.y, value + 0.5f});
  }
}

void clPopup::AttachShadow() {
  if (!managerRef || managerRef->pShadowTemplate.empty()) return;
  engine::Ref<engine::SceneObject> shadow = engine::instantiate(managerRef->pShadowTemplate.path);
  if (!shadow) return;
  engine::Vector3 p = shadow->transform().localPosition();
  // With a template z of 0 and zOrder -10 the shadow lands at -9, behind the blocker at -9.5.
  shadow->transform().setLocalPosition({p.x, p.y, p.z + zOrder + 1});
  shadowInstance = shadow->getComponent<clFadeShadow>();
}

void clPopup::mWireButton(clMenuTouchComponent* aButton, const std::string& aNotificationName) const {
  if (!aButton) return;
  aButton->touchUpNotification = aNotificationName;
  aButton->touchNotificationHash = std::to_string(popupID);
}

void clPopup::mSetText(engine::TextMesh* aText, const std::string& aString) {
  if (aText) aText->text = aString;
}

bool clPopup::mCheckElements(std::initializer_list<bool> aPresent) const {
  for (bool present : aPresent) {
    if (present) continue;
    engine::log("ERROR: Null components found on popup: " + object().name());
    return false;
  }
  return true;
}
