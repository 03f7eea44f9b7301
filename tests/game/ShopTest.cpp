// The shop on the real first scene: opened through the game manager, browsed on its carousel, left
// with back; and the unlock rules around it (tokens from coins, the unlock popup after a race).
#include <algorithm>

#include "GameFlowFixture.h"
#include "engine/platform/Files.h"
#include "src/core/clGameData.h"
#include "src/profile/clProfileManager.h"
#include "src/profile/clSubShop.h"
#include "src/profile/clUnlockRules.h"
#include "src/race/clPlayer.h"
#include "src/race/clRacerWardrobe.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clPopupFunnyUnlock.h"
#include "src/ui/clPopupManager.h"

namespace {
using flow_test::FirstScene;

clProfileManager& profile() { return *clGameRefs::pProfileManager; }
clSubShop* shop() { return clSubShop::GetInstance(); }

// The parts of a racer's look (its character's mesh names), from a racer or a look template.
std::vector<std::string> lookOf(engine::SceneObject& aObject) {
  engine::Transform* character = aObject.transform().find("Visual/Mesh/BoPivot/Character");
  engine::Transform& root = character ? *character : aObject.transform();
  std::vector<std::string> out;
  for (auto* r : root.object().getComponentsInChildren<engine::MeshRenderer>(true))
    out.push_back(r->object().name());
  return out;
}

struct ShopScene : FirstScene {
  // Boots to the main menu, gives the profile these products and this selection, opens the shop.
  bool open(std::vector<int> unlocked = {}, int index = 0) {
    if (!bootToMenu()) return false;
    for (int id : unlocked) profile().mGetShopData().pProduct[size_t(id)] = true;
    profile().mSetShopIndex(index);
    flow()->mEventBtShop();
    return stepUntil(
        [] {
          return shop() && menus()->IsMenuIdle() && shop()->swipeControl->cursorAutoControl &&
                 shop()->swipeControl->isIdle;
        },
        400);
  }
  // Glides to a block; the shop handles the new front block on the frame after it settles.
  void travel(int block) {
    shop()->swipeControl->TravelToBlockIndex(block);
    stepUntil([] { return shop()->swipeControl->isIdle; }, 300);
    step();
  }
  void back() { clNotificationCenter::PostNotification(nullptr, NTF::BACK_BTN_PRESSED); }
};

TEST(Shop, ANewProfileOpensOnTheFirstProductAndOnlyItIsUnlocked) {
  ShopScene s;
  ASSERT_TRUE(s.open());
  int unlocked = 0;
  for (auto& p : shop()->productsArray) {
    ASSERT_TRUE(p);
    unlocked += p->purchased;
    EXPECT_EQ(p->purchasedPivot->activeSelf(), p->purchased);
    EXPECT_EQ(p->notPurchasedPivot->activeSelf(), !p->purchased);
  }
  EXPECT_EQ(unlocked, 1);
  EXPECT_TRUE(shop()->productsArray[0]->purchased);
  EXPECT_EQ(shop()->swipeControl->GetActiveIndex(), 0);
  s.back();
  EXPECT_TRUE(s.stepUntil(FirstScene::menuUp, 200)) << "back returns to the main menu";
  EXPECT_EQ(profile().mGetShopIndex(), 0);
}

// The count of unlocked looks, and the name of the look in front while the carousel still glides.
TEST(Shop, TheCountAndTheFrontLooksNameFollowTheCarousel) {
  ShopScene s;
  ASSERT_TRUE(s.open({3}));
  EXPECT_EQ(shop()->txtCount->text, "2 / 56");
  EXPECT_EQ(shop()->txtName->text, clSubShop::mProductName(0));
  shop()->swipeControl->TravelToBlockIndex(3);
  bool sawLockedOnTheWay = false;
  for (int i = 0; i < 300 && !shop()->swipeControl->isIdle; ++i) {
    s.step();
    const int nearest = shop()->swipeControl->GetNearestIndex();
    if (nearest == 1 || nearest == 2) sawLockedOnTheWay |= shop()->txtName->text == "? ? ?";
  }
  EXPECT_TRUE(sawLockedOnTheWay) << "the locked looks passing the middle are named as they pass";
  s.step();
  EXPECT_EQ(shop()->txtName->text, clSubShop::mProductName(3));
}

// The selection is the last unlocked product that came to the front.
TEST(Shop, SwipingOverLockedProductsKeepsTheLastUnlockedOne) {
  struct Case {
    const char* what;
    int index;
    std::vector<int> swipes;
    int opensOn, stored;
  };
  const Case cases[] = {
      {"opens on the saved product", 7, {}, 7, 7},
      {"over a locked one and back out", 7, {9, 8}, 7, 7},
      {"to the first product", 7, {9, 0}, 7, 0},
      {"a saved product that is locked opens there, yet stores the first", 30, {}, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShopScene s;
    ASSERT_TRUE(s.open({7}, c.index));
    s.step();
    EXPECT_EQ(shop()->swipeControl->GetActiveIndex(), c.opensOn);
    for (int block : c.swipes) s.travel(block);
    s.back();
    EXPECT_EQ(profile().mGetShopIndex(), c.stored);
    EXPECT_EQ(lookOf(FirstScene::race()->pPlayer->object()),
              lookOf(*s.game.instantiate(clRacerWardrobe::mLookPath(c.stored))))
        << "the racer behind the menus wears the stored look";
  }
}

TEST(Shop, BackPressedTwiceStoresAndSavesOnce) {
  ShopScene s;
  ASSERT_TRUE(s.open({7}, 7));
  s.back();
  const std::string file = s.game.savedFile("profiles.dat");
  ASSERT_TRUE(engine::files::remove(file));
  s.back();
  s.step(2);
  s.back();
  EXPECT_FALSE(engine::files::exists(file));
  EXPECT_TRUE(shop()->willExit);
}

TEST(Shop, AProductUnlockedSinceTheLastVisitIsRevealedWithItsBadge) {
  ShopScene s;
  clSubShop::pNewProducts = {7};
  ASSERT_TRUE(s.open({7}, 7));
  clSWBStoreProduct& p = *shop()->productsArray[7];
  EXPECT_FALSE(p.newPivot->activeSelf());
  EXPECT_TRUE(p.notPurchasedPivot->activeSelf()) << "still wrapped";
  s.step(60);
  EXPECT_TRUE(p.newPivot->activeSelf());
  EXPECT_TRUE(p.purchasedPivot->activeSelf());
  EXPECT_FALSE(p.notPurchasedPivot->activeSelf());
  EXPECT_TRUE(clSubShop::pNewProducts.empty());
}

TEST(Shop, TheLooksInViewAreBuiltAndALockedOneIsASilhouette) {
  ShopScene s;
  ASSERT_TRUE(s.open({}, 0));
  s.step(2);
  auto& products = shop()->productsArray;
  ASSERT_TRUE(products[0]->pLook && products[1]->pLook);
  EXPECT_FALSE(products[30]->pLook) << "far products are built when they come into view";
  auto* part = products[1]->pLook->getComponentInChildren<engine::MeshRenderer>();
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->drawColor(), clSWBStoreProduct::cSILHOUETTE);
  auto* own = products[0]->pLook->getComponentInChildren<engine::MeshRenderer>();
  EXPECT_EQ(own->drawColor(), own->color);
}

TEST(UnlockRules, APaidUnlockTakesTheRandomLockedProductNeverTheSocialOne) {
  ShopScene s;
  ASSERT_TRUE(s.bootToMenu());
  auto& shopData = profile().mGetShopData();
  shopData.pTokens = clUnlockRules::cUNLOCK_PRICE - 1;
  EXPECT_EQ(clUnlockRules::mUnlockRandomProduct(), -1);
  shopData.pTokens = clUnlockRules::cUNLOCK_PRICE + 5;
  // Everything but one ordinary product and the social one: the unlock can only take that one.
  for (int id = 0; id < 56; ++id) shopData.pProduct[size_t(id)] = id != 1 && id != 42;
  EXPECT_EQ(clUnlockRules::mUnlockRandomProduct(), 42);
  EXPECT_EQ(profile().mGetShopTokens(), 5);
  EXPECT_EQ(clSubShop::pNewProducts, (std::set<int>{42}));
  EXPECT_FALSE(profile().mGetShopPurchaseState(1));
  shopData.pTokens = 100;
  EXPECT_FALSE(clUnlockRules::mCanUnlock()) << "only the social product is left";
  EXPECT_EQ(clUnlockRules::mUnlockRandomProduct(), -1);
  EXPECT_EQ(profile().mGetShopTokens(), 100);

  EXPECT_TRUE(clUnlockRules::mUnlockSocialProduct());
  EXPECT_FALSE(clUnlockRules::mUnlockSocialProduct());
  const auto saved = engine::files::readBytes(s.game.savedFile("profiles.dat")).value();
  EXPECT_EQ(saved[38 + 1], 1) << "the like's product is saved";
}

// Coins picked up are tokens; a race that fills the jar ends with the unlock popup over the main
// menu, and "race!" starts the next race wearing the new look.
TEST(UnlockRules, ARaceThatFillsTheJarEndsWithTheUnlockPopup) {
  ShopScene s;
  ASSERT_TRUE(s.bootToMenu());
  profile().mSetShopTokens(clUnlockRules::cUNLOCK_PRICE - 3);
  for (int i = 0; i < 3; ++i) FirstScene::race()->mEventPlayerItemCoin();
  EXPECT_EQ(clGameData::pProperties.pTokens, 3);
  clGameData::pGame.pEndState = clGameData::enGameEnd::Defeat;
  FirstScene::flow()->mEventPlayerGameOver();
  EXPECT_EQ(profile().mGetShopTokens(), clUnlockRules::cUNLOCK_PRICE);
  // The results first; continue leads to the main menu and the popup over it.
  ASSERT_TRUE(s.stepUntil(
      [] { return FirstScene::menus()->activeSubMenuIndex == clMenuManager::SUB_IDX_GAME_OVER; }, 60));
  FirstScene::flow()->mEventResultsBtContinue();

  clPopupManager* popups = FirstScene::menus()->pPopupManager.get();
  ASSERT_TRUE(s.stepUntil([&] { return !popups->popupList.empty(); }, 400));
  s.step();  // its first frame puts the look in
  auto* popup = dynamic_cast<clPopupFunnyUnlock*>(popups->popupList.back().get());
  ASSERT_NE(popup, nullptr);
  const int id = clPopupFunnyUnlock::BallToBeUnlockedIndex;
  ASSERT_GT(id, 1);
  EXPECT_TRUE(profile().mGetShopPurchaseState(id));
  EXPECT_EQ(profile().mGetShopTokens(), 0);
  EXPECT_EQ(popup->pLookPivot->transform().childCount(), 1) << "the new look stands in the popup";
  EXPECT_TRUE(popup->pNewBadge->activeSelf());

  clNotificationCenter::PostNotification(
      nullptr, NTF::POPUP_BTN_PRESSED_A,
      clNotification::Data{{NTF::KEY_DATA_STR, std::to_string(popup->popupID)}});
  EXPECT_EQ(profile().mGetShopIndex(), id);
  ASSERT_TRUE(s.stepUntil([] { return clGameData::pGame.pRunning; }, 400)) << "the race begins";
  EXPECT_EQ(lookOf(FirstScene::race()->pPlayer->object()),
            lookOf(*s.game.instantiate(clRacerWardrobe::mLookPath(id))));
}

}  // namespace
