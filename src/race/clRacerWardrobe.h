#pragma once
// The player's racer wears the look chosen in the shop: product p is the character template
// "Game/Shop/Look_pp" (tools/racerart/make_looks.py), put in place of the racer's own character
// with the same pose, its paddling rig driving the player's animations.
#include <string>

#include "engine/scene/SceneObject.h"

class clRacerWardrobe {
 public:
  static constexpr int cDEFAULT_PRODUCT = 0;  // the look the racer template already wears

  // "Game/Shop/Look_07" for product 7.
  static std::string mLookPath(int aProductID);
  // The product the player chose in the shop when it is unlocked, else product 0.
  static int mChosenProduct();
  // Replaces the character under aRacer's "Visual/Mesh/BoPivot" with product aProductID's look and
  // hands its animator to the racer's clPlayer. False (with a log line) when the look or the
  // character's place is missing; the racer then keeps the character it had.
  static bool mWear(engine::SceneObject& aRacer, int aProductID);
  // The same on the race engine's player, when there is one.
  static bool mDressPlayer(int aProductID);
};
