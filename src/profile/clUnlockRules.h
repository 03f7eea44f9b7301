#pragma once
// How the shop's products are unlocked (the profile keeps the tokens and the flags):
//   - every coin the player's racer picks up in a race is a token; the race's tokens are added
//     to the profile's shop tokens when the race ends;
//   - once the balance reaches cUNLOCK_PRICE and a product is still locked, the main menu that
//     follows the race offers the unlock popup: it takes the price, unlocks a random locked
//     product (never the social-page product) and reveals it, offering to race with it;
//   - the social-page product (1) is unlocked by the main menu's like button.
#include <cstdint>

class clUnlockRules {
 public:
  // Tokens for one unlock: the coins of about three races (a course has ten to fifteen).
  static constexpr int32_t cUNLOCK_PRICE = 24;
  static constexpr int cSOCIAL_PRODUCT = 1;

  // Adds a finished race's coins to the shop tokens (the profile is saved with the race's end).
  static void mAddRaceTokens(int32_t aCoins);
  // Whether the balance pays an unlock and a product is left to unlock.
  static bool mCanUnlock();
  // Pays the price, unlocks a random locked product, marks it new for the shop and saves; the
  // product, or -1 when no unlock can be paid.
  static int mUnlockRandomProduct();
  // Unlocks the social-page product (once) and saves; whether it was locked before.
  static bool mUnlockSocialProduct();
  // The selection for the next race (the shop's product), saved.
  static void mChooseProduct(int aProductID);
};
