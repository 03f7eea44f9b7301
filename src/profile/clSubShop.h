#pragma once
// The shop (sub-menu 5): the game's 56 products on a swipe carousel, one block per product
// (block index = product id), each showing its racer look unlocked or locked. The last unlocked
// product that came to the front is the selection; leaving with back stores it in the profile
// (saved once) and returns to the main menu. Products unlocked since the shop last showed them
// are revealed with their "new" badge.
//
//   { "type": "clSubShop", "pMainPivot": "@Main:clMenuPositionComponent",
//     "swipeControl": "@Main/Carousel:clSwipeControl", "productTemplate": "Menus/Shop/Product",
//     "txtTokens": "@Main/Tokens:TextMesh", "txtName": "@Main/Name:TextMesh", "txtState":
//     "@Main/State:TextMesh" }
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/resources/FieldCodec.h"
#include "src/core/clGameDefs.h"
#include "src/profile/clSWBStoreProduct.h"
#include "src/profile/clSwipeControl.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clSubMenu.h"

class clSubShop : public clSubMenu {
 public:
  static engine::Ref<clSubShop> instance;
  static clSubShop* GetInstance() { return instance.get(); }
  // Products unlocked since the shop last showed them (this run): revealed with their badge.
  static std::set<int> pNewProducts;

  engine::Ref<clMenuPositionComponent> pMainPivot;
  engine::Ref<clSwipeControl> swipeControl;
  engine::TemplateRef productTemplate;  // one product block; carries a clSWBStoreProduct
  std::array<engine::Ref<clSWBStoreProduct>, clGameDefs::cNUMBER_PRODUCTS> productsArray;
  int lastValidProductID = -1;
  int lastSwipeControlIndex = -1;
  bool willExit = false;
  // Labels under the carousel: tokens towards the next unlock, the product in front, its state.
  engine::Ref<engine::TextMesh> txtTokens;
  engine::Ref<engine::TextMesh> txtName;
  engine::Ref<engine::TextMesh> txtCount;  // "n / 56": the looks unlocked of all
  engine::Ref<engine::TextMesh> txtState;

  void SpringInComponents() override;
  void SpringOutComponents() override;
  void RegisterObservers() override;
  void UnRegisterObservers() override;
  bool OnBackKey() override;

  void AddShopProducts();
  clSwipeControlBlock* AddProduct(int productID);
  int GetSwipeBlockIndexForProductID(int productID) const;
  void NTF_BACK_BTN_PRESSED();
  void mFireParticle(const std::string& aParticle, engine::Vector3 aPosition);

  // The display name of a product's look ("Frog in a top hat"), from "Game/Shop/LookNames".
  static std::string mProductName(int aProductID);

 protected:
  void onCreate() override { instance = this; }
  void onStart() override;
  void onUpdate() override;

 private:
  void ProcessSwipeControlUpdates();
  void mShowLabels();
};
