/*
 * Start and clean-up steps of three reward popups; the earned amount reaches its popup through the
 * static rewardAmount, not through a setter.
 */
#include "src/ui/clPopupEarnedStars.h"

#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"
#include "src/ui/clMenuPositionComponent.h"

int clPopupEarnedStars::rewardAmount = 0;
QUORVANE_PROCESS_STATE(rewardAmount) { clPopupEarnedStars::rewardAmount = 0; }

void clPopupEarnedStars::onStart() {
  clPopup::onStart();
  // The result is not used: a missing element does not stop the start.
  mCheckElements({bool(caption), bool(message), bool(buttonA), bool(buttonAText), bool(amountText)});
  // Read once, so rewardAmount has to be set before the popup starts; 25 shows as "+25".
  mSetText(amountText.get(), "+" + std::to_string(rewardAmount));
}

void clPopupEndRun::onStart() {
  clPopup::onStart();
  engine::log("Popup End Run... Start");
}

void clPopupEndRun::WillCleanup() { engine::log("Popup End Run... Will clean up"); }

void clPopupOfflineEarnings::onStart() {
  clPopup::onStart();
  engine::log("Popup offline earnings... Start");
  // The promo button starts hidden on every showing.
  if (btnCrossPromo) btnCrossPromo->setActive(false);
  didShowPromo = false;
}

void clPopupOfflineEarnings::WillCleanup() { engine::log("Popup offline earnings...Will Clean up"); }

void clPopupOfflineEarnings::OnCrossPromoFail() {
  didShowPromo = false;
  engine::log("Popup offline earnings...Cross promo failed to show");
}
