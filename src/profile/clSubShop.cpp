/*
 * Fills a swipe carousel with one block per product, follows which unlocked product the player
 * settles on and hands that choice to the profile on leaving. onStart builds the blocks, then
 * snaps the carousel to the stored choice; each update reads the carousel's active index into
 * lastValidProductID and refreshes the labels. The back notification raises willExit, which ends
 * that tracking, and then stores, saves and dresses the racer. The code relies on block index and
 * product id being the same number.
 */
#include "src/profile/clSubShop.h"

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clProfileManager.h"
#include "src/profile/clUnlockRules.h"
#include "src/race/clRacerWardrobe.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clNotificationCenter.h"

engine::Ref<clSubShop> clSubShop::instance;  // kept across resets: a weak handle
std::set<int> clSubShop::pNewProducts;
namespace {
std::vector<std::string> productNames;  // "Game/Shop/LookNames", read on first use
}  // namespace
QUORVANE_PROCESS_STATE(pNewProducts, productNames) {
  clSubShop::pNewProducts.clear();
  productNames.clear();
}

// The order matters: the blocks must exist before the snap can find one. Without a profile product
// 0 is selected, and an id without a block yields index -1, which SnapToBlockIndex ignores.
void clSubShop::onStart() {
  AddShopProducts();
  clProfileManager* profile = clGameRefs::pProfileManager.get();
  lastValidProductID = profile ? profile->mGetShopIndex() : 0;
  if (swipeControl) swipeControl->SnapToBlockIndex(GetSwipeBlockIndexForProductID(lastValidProductID));
  willExit = false;
  // Products unlocked since the last visit show locked, then burst open with their badge.
  for (int id : pNewProducts)
    if (id >= 0 && id < clGameDefs::cNUMBER_PRODUCTS && productsArray[size_t(id)] &&
        productsArray[size_t(id)]->purchased)
      productsArray[size_t(id)]->mArmReveal();
  pNewProducts.clear();
  mShowLabels();
}

void clSubShop::onUpdate() {
  if (!willExit) ProcessSwipeControlUpdates();
  mShowLabels();
}

// The course behind dims, so that the racer looks stand out.
void clSubShop::SpringInComponents() {
  if (pMainPivot) pMainPivot->SpringToShowingPosition(0);
  AttachShadow();
}

void clSubShop::SpringOutComponents() {
  if (pMainPivot) pMainPivot->SpringToHiddenPosition(0.1f);
  RemoveShadow();
}

void clSubShop::RegisterObservers() { mAddObservers({&NTF::BACK_BTN_PRESSED}); }
void clSubShop::UnRegisterObservers() { mRemoveObservers({&NTF::BACK_BTN_PRESSED}); }

bool clSubShop::OnBackKey() {
  NTF_BACK_BTN_PRESSED();
  return true;
}

void clSubShop::AddShopProducts() {
  for (int id = 0; id < clGameDefs::cNUMBER_PRODUCTS; ++id) {
    clSwipeControlBlock* block = AddProduct(id);
    // A product that couldn't be built leaves an empty slot, which onStart and mShowLabels test
    // for before use.
    productsArray[size_t(id)] = dynamic_cast<clSWBStoreProduct*>(block);
  }
  for (auto& p : productsArray)
    if (p) p->parentSwipeControl = swipeControl;
}

clSwipeControlBlock* clSubShop::AddProduct(int productID) {
  if (productTemplate.empty() || !swipeControl) {
    engine::log("ERROR: product model prefab is null! maybe its not assigned.");
    return nullptr;
  }
  engine::Ref<engine::SceneObject> o = engine::instantiate(productTemplate.path);
  auto* block = o ? o->getComponent<clSwipeControlBlock>() : nullptr;
  if (!block) {
    engine::log("ERROR: Unable to get swipe control block script from provided product prefab");
    if (o) engine::destroyImmediate(o.get());
    return nullptr;
  }
  // Appending comes before SetParameters because it gives the block its index, the count of blocks
  // before it. Appending in id order from an empty carousel makes product 7 block 7.
  swipeControl->AppendCustomBlock(o.get());
  auto* product = dynamic_cast<clSWBStoreProduct*>(block);
  if (!product) {
    engine::log("ERROR: unable to typecast swipe control block to store product block");
    return nullptr;
  }
  product->SetParameters(product->index, productID);
  return product;
}

int clSubShop::GetSwipeBlockIndexForProductID(int productID) const {
  if (swipeControl)
    for (size_t i = 0; i < swipeControl->blocks.size(); ++i) {
      auto product = swipeControl->blocks[i].as<clSWBStoreProduct>();
      if (product && product->productID == productID) return static_cast<int>(i);
    }
  engine::log("ERROR: Requested product with ID:" + std::to_string(productID) +
              " was not found in the swipe control!");
  return -1;
}

void clSubShop::ProcessSwipeControlUpdates() {
  if (!swipeControl) return;
  const int active = swipeControl->GetActiveIndex();
  if (active == lastSwipeControlIndex) return;
  if (active >= 0 && static_cast<size_t>(active) < swipeControl->blocks.size()) {
    auto product = swipeControl->blocks[size_t(active)].as<clSWBStoreProduct>();
    // Stores the block index as a product id. Moving from unlocked 3 to locked 4 leaves 3
    // selected, so leaving the shop in front of a locked look keeps an owned one.
    if (product && product->purchased) lastValidProductID = active;
  }
  lastSwipeControlIndex = active;
}

void clSubShop::NTF_BACK_BTN_PRESSED() {
  // A second press while the menu springs out does nothing, so the save and the menu request
  // happen once.
  if (willExit) return;
  willExit = true;
  SpringOutComponents();
  // Back to the main menu: with the menus merely cleared the player would face the course with
  // no button to press.
  if (clMenuManager* manager = clMenuManager::GetInstance())
    manager->RequestMenuIndex(clMenuManager::SUB_IDX_MAIN_MENU);
  if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
    // Compared before the index is overwritten; afterwards the two would be equal and the racer
    // would keep its old look.
    const bool changed = profile->mGetShopIndex() != lastValidProductID;
    profile->mSetShopIndex(lastValidProductID);
    profile->mSaveData();
    // The racer waiting behind the menus changes into the chosen look.
    if (changed) clRacerWardrobe::mDressPlayer(clRacerWardrobe::mChosenProduct());
  }
}

void clSubShop::mFireParticle(const std::string& aParticle, engine::Vector3 aPosition) {
  if (aParticle.empty()) return;
  engine::Ref<engine::SceneObject> o =
      engine::instantiate(clGameDefs::cPARTICLE_PREFIX + aParticle, &transform());
  if (!o) return;
  o->setName(aParticle);
  o->transform().setPosition(aPosition);
}

// Splits the text into one name per line and keeps the list for later calls. A final newline adds
// no empty name, since the loop ends once the position reaches the end of the text. An id beyond
// the list gets a number counted from 1: id 7 becomes "#8".
std::string clSubShop::mProductName(int aProductID) {
  std::vector<std::string>& names = productNames;
  if (names.empty()) {
    std::string text = engine::resources::loadText("Game/Shop/LookNames").value_or("");
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      names.push_back(text.substr(at, end - at));
      at = end + 1;
    }
  }
  if (aProductID >= 0 && static_cast<size_t>(aProductID) < names.size()) return names[size_t(aProductID)];
  return "#" + std::to_string(aProductID + 1);
}

// Runs every update, so put assigns a text only when it differs from what the label holds. The
// token count stops at the price: with more tokens than that, both numbers read the same.
void clSubShop::mShowLabels() {
  auto put = [](const engine::Ref<engine::TextMesh>& t, const std::string& s) {
    if (t && t->text != s) t->text = s;
  };
  if (clProfileManager* profile = clGameRefs::pProfileManager.get())
    put(txtTokens, profile->mGetProductsAvailableForPurchase()
                       ? std::to_string(std::min(profile->mGetShopTokens(), clUnlockRules::cUNLOCK_PRICE)) +
                             " / " + std::to_string(clUnlockRules::cUNLOCK_PRICE)
                       : "all unlocked!");
  if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
    int unlocked = 0;
    for (int id = 0; id < clGameDefs::cNUMBER_PRODUCTS; ++id)
      if (profile->mGetShopPurchaseState(id)) ++unlocked;
    put(txtCount, std::to_string(unlocked) + " / " + std::to_string(clGameDefs::cNUMBER_PRODUCTS));
  }
  // The look in front: the block nearest the middle, also while a fling carries the carousel.
  const int front = swipeControl ? swipeControl->GetNearestIndex() : -1;
  // Without a carousel or a block in it the index is -1, and the name and state labels keep their
  // last text.
  if (front < 0 || front >= clGameDefs::cNUMBER_PRODUCTS || !productsArray[size_t(front)]) return;
  const clSWBStoreProduct& p = *productsArray[size_t(front)];
  // An armed reveal is already purchased but still looks locked, so the name stays hidden until
  // the block bursts open.
  const bool shown = p.purchased && !p.willBang;
  put(txtName, shown ? mProductName(front) : "? ? ?");
  put(txtState, shown                                     ? "your racer"
                : front == clUnlockRules::cSOCIAL_PRODUCT ? "like us to unlock"
                                                          : "locked");
}
