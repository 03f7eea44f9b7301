/*
 * Shows a newly unlocked product between its neighbours in the shop's order, and holds the buttons
 * back until the reveal has played. The product comes in through the static BallToBeUnlockedIndex,
 * which must be set before onStart reads it. The buttons are then switched on either by the timer
 * in onUpdate or by an animation event that clUnlockBallPivot passes on, whichever comes first.
 */
#include "src/ui/clPopupFunnyUnlock.h"

#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Template.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Time.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clProfileManager.h"
#include "src/profile/clSubShop.h"
#include "src/race/clRacerWardrobe.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clNotificationCenter.h"

int clPopupFunnyUnlock::BallToBeUnlockedIndex = -1;
QUORVANE_PROCESS_STATE(BallToBeUnlockedIndex) { clPopupFunnyUnlock::BallToBeUnlockedIndex = -1; }

// Registered at creation and taken off the bus in WillCleanup, so the two lists of names must stay
// the same.
void clPopupFunnyUnlock::onCreate() {
  clNotificationCenter::AddObserver(this, NTF::UNLOCK_CHAR_SHARE);
  clNotificationCenter::AddObserver(this, NTF::UNLOCK_POPUP_SHARE_GRAB_DONE);
}

void clPopupFunnyUnlock::onStart() {
  clPopup::onStart();
  mCheckElements({bool(pivot)});
  for (auto& o : buttonsToActivate)
    if (o) o->setActive(false);
  elapsedTime = 0;
  const int product = BallToBeUnlockedIndex;
  // The index is -1 when no product was chosen; the popup then opens without a look, badge or
  // neighbours.
  if (product >= 0 && pLookPivot) {
    engine::Ref<engine::SceneObject> look =
        engine::instantiate(clRacerWardrobe::mLookPath(product), &pLookPivot->transform());
    // The look takes the popup's layer, children included, in place of the one its template gave
    // it.
    if (look) look->setLayerRecursively(object().layer());
    if (pNewBadge) pNewBadge->setActive(true);
    if (txtShare) txtShare->text = clSubShop::mProductName(product);
    mShowNeighbours(product);
  }
}

void clPopupFunnyUnlock::mShowNeighbours(int aProduct) {
  const int count = clGameDefs::cNUMBER_PRODUCTS;
  const clProfileManager* profile = clGameRefs::pProfileManager.get();
  for (size_t side = 0; side < pNeighbourLooks.size(); ++side) {
    if (!pNeighbourLooks[side]) continue;
    // Side 0 is the product before, any other side the one after, wrapping at both ends. Adding
    // count again is needed because % keeps the sign in C++: with 10 products, product 0 on side 0
    // gives -1, then 9, while product 9 on side 1 gives 0.
    const int id = ((aProduct + (side == 0 ? -1 : 1)) % count + count) % count;
    engine::Ref<engine::SceneObject> look =
        engine::instantiate(clRacerWardrobe::mLookPath(id), &pNeighbourLooks[side]->transform());
    if (!look) continue;
    look->setLayerRecursively(object().layer());
    // Without a profile manager the neighbour counts as locked, so it is tinted and its name stays
    // hidden.
    const bool unlocked = profile && profile->mGetShopPurchaseState(id);
    if (!unlocked)
      for (engine::MeshRenderer* m : look->getComponentsInChildren<engine::MeshRenderer>())
        m->color = cLOCKED_TINT;
    if (side < pNeighbourCaptions.size() && pNeighbourCaptions[side])
      pNeighbourCaptions[side]->text = unlocked ? clSubShop::mProductName(id) : "? ? ?";
  }
}

void clPopupFunnyUnlock::onUpdate() {
  clPopup::onUpdate();
  // A negative time marks the reveal as done, so the block below runs once per start.
  if (elapsedTime < 0) return;
  elapsedTime += engine::time().deltaTime;
  if (elapsedTime <= 1.0f) return;
  if (pivotLeft) pivotLeft->SpringToShowingPosition(0);
  if (pivotRight) pivotRight->SpringToShowingPosition(0);
  // Harmless if the animation event has already done it, since it only sets the objects active
  // again.
  Enable_Ok_Btn();
  elapsedTime = -1;
}

void clPopupFunnyUnlock::SetButtonANotification(const std::string& n) { mWireButton(buttonA.get(), n); }
void clPopupFunnyUnlock::SetButtonBNotification(const std::string& n) { mWireButton(buttonB.get(), n); }

void clPopupFunnyUnlock::WillCleanup() {
  clNotificationCenter::RemoveObserver(this, NTF::UNLOCK_CHAR_SHARE);
  clNotificationCenter::RemoveObserver(this, NTF::UNLOCK_POPUP_SHARE_GRAB_DONE);
}

void clPopupFunnyUnlock::Enable_Ok_Btn() {
  for (auto& o : buttonsToActivate)
    if (o) o->setActive(true);
}

void clPopupFunnyUnlock::mFireParticle(const std::string& aParticle, engine::Vector3 aPosition, bool aLocal) {
  if (aParticle.empty()) return;
  engine::Ref<engine::SceneObject> o = engine::instantiate(clGameDefs::cPARTICLE_PREFIX + aParticle);
  if (!o) return;
  // The object is named after the bare particle, without the path prefix used to load it.
  o->setName(aParticle);
  if (aLocal)
    o->transform().setLocalPosition(aPosition);
  else
    o->transform().setPosition(aPosition);
}

void clUnlockBallPivot::ANIM_EVENT_IMPACT() {
  if (impactParticles) impactParticles->setActive(true);
}

void clUnlockBallPivot::ANIM_EVENT_ACTIVATE_OK_BTN() {
  // An animation that repeats the event passes it on once only.
  if (hasSetOkBtnActive) return;
  hasSetOkBtnActive = true;
  if (popupScript) popupScript->Enable_Ok_Btn();
}
