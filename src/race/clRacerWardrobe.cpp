/*
 * Swaps the character model on a racer for the look of a shop product. mChosenProduct gives the
 * product to wear and mDressPlayer finds the player through the race engine, then leaves the work
 * to mWear. The swap relies on the child name "Character", which is both how the old model is
 * found and what the new one is called afterwards.
 */
#include "src/race/clRacerWardrobe.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clProfileManager.h"
#include "src/race/clEngine.h"
#include "src/race/clPlayer.h"

std::string clRacerWardrobe::mLookPath(int aProductID) {
  char name[16];
  std::snprintf(name, sizeof name, "Look_%02d", aProductID);
  return clGameDefs::cFOLDER_SHOP + name;
}

int clRacerWardrobe::mChosenProduct() {
  clProfileManager* profile = clGameRefs::pProfileManager.get();
  if (!profile) return cDEFAULT_PRODUCT;
  // The range test comes first, so the purchase state is asked only for an existing product.
  const int id = profile->mGetShopIndex();
  if (id < 0 || id >= clGameDefs::cNUMBER_PRODUCTS || !profile->mGetShopPurchaseState(id))
    return cDEFAULT_PRODUCT;
  return id;
}

bool clRacerWardrobe::mDressPlayer(int aProductID) {
  clEngine* race = clGameRefs::pEngine ? clGameRefs::pEngine->pScript.get() : nullptr;
  clPlayer* player = race ? race->pPlayer.get() : nullptr;
  return player && mWear(player->object(), aProductID);
}

bool clRacerWardrobe::mWear(engine::SceneObject& aRacer, int aProductID) {
  engine::Transform* pivot = aRacer.transform().find("Visual/Mesh/BoPivot");
  engine::Transform* old = pivot ? pivot->find("Character") : nullptr;
  if (!old) {
    engine::log("ERROR: No character to dress on racer: " + aRacer.name());
    return false;
  }
  if (aProductID < 0 || aProductID >= clGameDefs::cNUMBER_PRODUCTS) {
    engine::log("ERROR: No racer look for product " + std::to_string(aProductID));
    return false;
  }
  // The new look is created before the old one is removed, so a failed load leaves the racer
  // dressed.
  engine::Ref<engine::SceneObject> look = engine::instantiate(mLookPath(aProductID), pivot);
  if (!look) return false;
  engine::Transform& t = look->transform();
  t.setLocalPosition(old->localPosition());
  t.setLocalRotation(old->localRotation());
  t.setLocalScale(old->localScale());
  t.setSiblingIndex(old->siblingIndex());
  // The old pose has been copied by this point, and removing the object at once leaves a single
  // "Character" for the next change of look to find.
  engine::destroyImmediate(&old->object());
  look->setName("Character");
  if (auto* player = aRacer.getComponent<clPlayer>()) {
    engine::Transform* rig = t.find("Rig");
    // Player animations must follow the new rig, since the old animator went with the old model;
    // without a "Rig" child the reference becomes null.
    player->pAnimator = rig ? rig->object().getComponent<engine::Animator>() : nullptr;
  }
  return true;
}
