/*
 * Decides when a shop product may be unlocked and applies the unlock to the profile, which holds
 * the balance and the flags. The class keeps no state of its own; each method looks the profile up
 * again and changes nothing without one.
 */
#include "src/profile/clUnlockRules.h"

#include "engine/platform/Random.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clProfileManager.h"
#include "src/profile/clSubShop.h"

void clUnlockRules::mAddRaceTokens(int32_t aCoins) {
  if (clProfileManager* profile = clGameRefs::pProfileManager.get(); profile && aCoins > 0)
    profile->mAddShopTokens(aCoins);
}

bool clUnlockRules::mCanUnlock() {
  clProfileManager* profile = clGameRefs::pProfileManager.get();
  return profile && profile->mGetShopTokens() >= cUNLOCK_PRICE && profile->mGetProductsAvailableForPurchase();
}

int clUnlockRules::mUnlockRandomProduct() {
  // Passing this check also means that the profile exists and a product is left, which the calls
  // below rely on.
  if (!mCanUnlock()) return -1;
  clProfileManager* profile = clGameRefs::pProfileManager.get();
  engine::random::reseedFromClock();
  const int id = profile->mGetRandomProductForPurchase();
  profile->mGetShopData().pProduct[size_t(id)] = true;
  profile->mDecShopTokens(cUNLOCK_PRICE);
  clSubShop::pNewProducts.insert(id);
  // Saved last, so that the flag and the price paid are stored together.
  profile->mSaveData();
  return id;
}

bool clUnlockRules::mUnlockSocialProduct() {
  clProfileManager* profile = clGameRefs::pProfileManager.get();
  if (!profile || profile->mGetShopPurchaseState(cSOCIAL_PRODUCT)) return false;
  profile->mGetShopData().pProduct[cSOCIAL_PRODUCT] = true;
  clSubShop::pNewProducts.insert(cSOCIAL_PRODUCT);
  profile->mSaveData();
  return true;
}

void clUnlockRules::mChooseProduct(int aProductID) {
  clProfileManager* profile = clGameRefs::pProfileManager.get();
  // The range is tested first, so an invalid index never reaches the purchase lookup.
  if (!profile || aProductID < 0 || aProductID >= clGameDefs::cNUMBER_PRODUCTS ||
      !profile->mGetShopPurchaseState(aProductID))
    return;
  profile->mSetShopIndex(aProductID);
  profile->mSaveData();
}
