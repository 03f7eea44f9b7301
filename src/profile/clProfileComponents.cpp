#include "src/profile/clProfileComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "src/profile/clLanguageRow.h"
#include "src/profile/clProfileManager.h"
#include "src/profile/clSWBStoreProduct.h"
#include "src/profile/clStoreAtlasContainer.h"
#include "src/profile/clSubShop.h"
#include "src/profile/clSwipeControl.h"
#include "src/ui/clSubMenu.h"

namespace game {

// Template keys:
//   clProfileManager     none (the profile is read from the save folder)
//   clSwipeControlBlock  none (the carousel sets its index, size and position)
//   clSwipeControl       verticalControl, isInputEnabled; touchEventsEnabled with touchDownNotification
//                        and touchUpNotification; blockSize, blockSpacing: [x, y]; overSwipeTolerance;
//                        screenToSwipeRatio (per pixel at 768 high); momentumDecay, momentumAcc,
//                        momentumIndexFlingMultiplier; autoControlMaxSpeed, autoControlAccelFactor,
//                        autoControlSnapDistance; scaleMode (0 default, 1 border, 2 none);
//                        scalePivotOffset [x, y]; scaleDownDistance, scaleInvisibleDistance;
//                        hintMinIndex, hintMaxIndex; blocks: ["@path:clSwipeControlBlock", ...];
//                        poolActiveIndex; showSceneViewGizmos
//   clSWBStoreProduct    as clSwipeControlBlock; theMesh ("@path:MeshRenderer"), notPurchasedPivot,
//                        purchasedPivot, newPivot, pLookPivot (objects)
//   clStoreAtlasContainer  playerLocked (a sprite), spritesArray (sprites), playerMainColor (colours)
//   clSubShop            pMenuName, pMainPivot, swipeControl, productTemplate (a template path),
//                        txtTokens, txtName, txtState, txtCount (TextMesh); message NTF_BACK_BTN_PRESSED
//   clLanguageRow        txtName (TextMesh); message NTF_BTN_LANGUAGE
void registerProfileComponents(engine::ComponentRegistry& r) {
  r.define<clProfileManager>("clProfileManager");
  r.define<clLanguageRow>("clLanguageRow")
      .field("txtName", &clLanguageRow::txtName)
      .message("NTF_BTN_LANGUAGE", &clLanguageRow::NTF_BTN_LANGUAGE);
  r.define<clSwipeControlBlock>("clSwipeControlBlock")
      .field("showSceneViewGizmos", &clSwipeControlBlock::showSceneViewGizmos);
  using S = clSwipeControl;
  r.define<S>("clSwipeControl")
      .field("verticalControl", &S::verticalControl)
      .field("isInputEnabled", &S::isInputEnabled)
      .field("touchEventsEnabled", &S::touchEventsEnabled)
      .field("touchDownNotification", &S::touchDownNotification)
      .field("touchUpNotification", &S::touchUpNotification)
      .field("blockSize", &S::blockSize)
      .field("blockSpacing", &S::blockSpacing)
      .field("overSwipeTolerance", &S::overSwipeTolerance)
      .field("screenToSwipeRatio", &S::screenToSwipeRatio)
      .field("momentumDecay", &S::momentumDecay)
      .field("momentumAcc", &S::momentumAcc)
      .field("momentumIndexFlingMultiplier", &S::momentumIndexFlingMultiplier)
      .field("autoControlMaxSpeed", &S::autoControlMaxSpeed)
      .field("autoControlAccelFactor", &S::autoControlAccelFactor)
      .field("autoControlSnapDistance", &S::autoControlSnapDistance)
      .field("scaleMode", &S::scaleMode)
      .field("scalePivotOffset", &S::scalePivotOffset)
      .field("scaleDownDistance", &S::scaleDownDistance)
      .field("scaleInvisibleDistance", &S::scaleInvisibleDistance)
      .field("hintMinIndex", &S::hintMinIndex)
      .field("hintMaxIndex", &S::hintMaxIndex)
      .field("blocks", &S::blocks)
      .field("poolActiveIndex", &S::poolActiveIndex)
      .field("showSceneViewGizmos", &S::showSceneViewGizmos);
  r.define<clSWBStoreProduct>("clSWBStoreProduct")
      .base<clSwipeControlBlock>()
      .field("theMesh", &clSWBStoreProduct::theMesh)
      .field("notPurchasedPivot", &clSWBStoreProduct::notPurchasedPivot)
      .field("purchasedPivot", &clSWBStoreProduct::purchasedPivot)
      .field("newPivot", &clSWBStoreProduct::newPivot)
      .field("pLookPivot", &clSWBStoreProduct::pLookPivot);
  r.define<clStoreAtlasContainer>("clStoreAtlasContainer")
      .field("playerLocked", &clStoreAtlasContainer::playerLocked)
      .field("spritesArray", &clStoreAtlasContainer::spritesArray)
      .field("playerMainColor", &clStoreAtlasContainer::playerMainColor);
  r.define<clSubShop>("clSubShop")
      .base<clSubMenu>()
      .field("pMainPivot", &clSubShop::pMainPivot)
      .field("swipeControl", &clSubShop::swipeControl)
      .field("productTemplate", &clSubShop::productTemplate)
      .field("txtTokens", &clSubShop::txtTokens)
      .field("txtName", &clSubShop::txtName)
      .field("txtCount", &clSubShop::txtCount)
      .field("txtState", &clSubShop::txtState)
      .message("NTF_BACK_BTN_PRESSED", &clSubShop::NTF_BACK_BTN_PRESSED);
}

}  // namespace game
