#pragma once
// One product of the shop: a carousel block that shows the product's racer look, either unlocked
// (its own colours, the purchased look) or locked (a dark silhouette, the locked look), and the
// "new" badge of a product unlocked since the shop last showed it. A reveal (willBang) turns a
// locked-looking block into the unlocked one with its badge after one second.
//
// The racer look ("Game/Shop/Look_pp") is built under pLookPivot the first time the block is on
// screen, so that opening the shop builds only the few products in view.
//
//   { "type": "clSWBStoreProduct", "theMesh": "@Card:MeshRenderer", "notPurchasedPivot": "@Locked",
//     "purchasedPivot": "@Unlocked", "newPivot": "@New", "pLookPivot": "@Look" }
#include <string>

#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "src/profile/clSwipeControl.h"

class clSWBStoreProduct : public clSwipeControlBlock {
 public:
  inline static const engine::Color cSILHOUETTE = engine::Color(0.16f, 0.2f, 0.32f, 1.0f);

  int swipeBlockIndex = 0;
  engine::Ref<clSwipeControl> parentSwipeControl;
  engine::Ref<engine::MeshRenderer> theMesh;
  engine::Ref<engine::SceneObject> notPurchasedPivot;
  engine::Ref<engine::SceneObject> purchasedPivot;
  engine::Ref<engine::SceneObject> newPivot;
  int productID = -1;
  bool purchased = false;
  bool willBang = false;
  float elapsedTime = 0;
  engine::Ref<engine::SceneObject> pLookPivot;  // where the racer look stands
  engine::Ref<engine::SceneObject> pLook;       // the built look, once the block was on screen

  void SetParameters(int aSwipeblockIndex, int aProductID_0) {
    SetBlockParameters(aSwipeblockIndex, aProductID_0);
  }
  void SetBlockParameters(int aSwipeblockIndex, int aProductID);
  void SetPurchased(bool state);
  // The badge and the unlocked look.
  void Bang();
  // Arms the reveal: the block shows locked now and Bang()s one second later.
  void mArmReveal();
  void mFireParticle(const std::string& aParticle, engine::Vector3 aPosition, engine::Transform* theParent);
  void CreateStone() {}
  void LoadBallTextureIntoProduct() {}

 protected:
  void onUpdate() override;

 private:
  void mBuildLook();
  void mTintLook();
};
