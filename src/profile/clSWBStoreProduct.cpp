/*
 * Controls what one shop block shows: its locked, unlocked and "new" pivots, and the racer look
 * with its colours. SetBlockParameters takes the product id and reads its state from the profile;
 * onUpdate later builds the look and runs the reveal countdown. State changes end in mTintLook,
 * which does nothing until the look exists, so mBuildLook calls it again to apply a state set
 * earlier.
 */
#include "src/profile/clSWBStoreProduct.h"

#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clProfileManager.h"
#include "src/race/clRacerWardrobe.h"

namespace {
void show(const engine::Ref<engine::SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void clSWBStoreProduct::SetBlockParameters(int aSwipeblockIndex, int aProductID) {
  swipeBlockIndex = aSwipeblockIndex;
  productID = aProductID;
  clProfileManager* profile = clGameRefs::pProfileManager.get();
  // The range is tested here because mGetShopPurchaseState asserts on a bad id; such an id, or a
  // missing profile, counts as locked.
  purchased = profile && aProductID >= 0 && aProductID < clGameDefs::cNUMBER_PRODUCTS &&
              profile->mGetShopPurchaseState(aProductID);
  show(notPurchasedPivot, false);
  show(purchasedPivot, false);
  show(newPivot, false);
  SetPurchased(purchased);
}

void clSWBStoreProduct::SetPurchased(bool state) {
  purchased = state;
  show(purchasedPivot, state);
  show(notPurchasedPivot, !state);
  mTintLook();
}

// Changes only what the block shows; the profile is not written.
void clSWBStoreProduct::Bang() {
  show(newPivot, true);
  show(purchasedPivot, true);
  show(notPurchasedPivot, false);
  purchased = true;
  mTintLook();
  mFireParticle(clGameDefs::cPARTICLE_CONFETTI, {0, 0, -0.5f}, &transform());
}

void clSWBStoreProduct::mArmReveal() {
  SetPurchased(false);
  willBang = true;
  elapsedTime = 0;
}

// The position is relative to theParent. An empty name or a failed instantiate simply gives no
// effect.
void clSWBStoreProduct::mFireParticle(const std::string& aParticle, engine::Vector3 aPosition,
                                      engine::Transform* theParent) {
  if (aParticle.empty()) return;
  engine::Ref<engine::SceneObject> o =
      engine::instantiate(clGameDefs::cPARTICLE_PREFIX + aParticle, theParent);
  if (!o) return;
  o->setName(aParticle);
  o->transform().setLocalPosition(aPosition);
}

void clSWBStoreProduct::onUpdate() {
  if (!pLook && pLookPivot && productID >= 0) mBuildLook();
  if (willBang) {
    elapsedTime += engine::time().deltaTime;
    if (elapsedTime > 1.0f) {
      willBang = false;
      Bang();
    }
  }
}

// Resetting the id after a failure stops onUpdate from trying each frame, but also means a search
// by product id no longer finds this block.
void clSWBStoreProduct::mBuildLook() {
  pLook = engine::instantiate(clRacerWardrobe::mLookPath(productID), &pLookPivot->transform());
  if (!pLook) {
    productID = -1;  // logged by the loader; not tried again
    return;
  }
  pLook->setLayerRecursively(object().layer());
  mTintLook();
}

// A locked product shows its shape only: every part in one dark colour.
void clSWBStoreProduct::mTintLook() {
  if (!pLook) return;
  for (engine::MeshRenderer* r : pLook->getComponentsInChildren<engine::MeshRenderer>(true)) {
    if (purchased)
      r->clearPropertyBlock();
    else
      r->propertyBlock().setColor(cSILHOUETTE);
  }
}
