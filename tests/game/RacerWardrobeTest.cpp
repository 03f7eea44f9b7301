/*
 * Checks the looks that a racer can wear, numbered by shop product from 0 to 55. The tests build
 * each look and search it for the parts the race needs, check which product counts as chosen for a
 * given shop state, and dress a real racer to see that its character and animator are exchanged.
 * The profile is created only when a test asks for it, so the case without one can be checked
 * first.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clProfileManager.h"
#include "src/race/clPlayer.h"
#include "src/race/clRacerWardrobe.h"
#include "support/HeadlessGame.h"

namespace {

struct WardrobeTest : ::testing::Test {
  testing_support::HeadlessGame game;
  clProfileManager* profile() {
    if (!clGameRefs::pProfileManager)
      clGameRefs::pProfileManager =
          game.instantiate("Managers/ProfileManager")->getComponent<clProfileManager>();
    return clGameRefs::pProfileManager.get();
  }
};

// Every look carries the parts the race animates, and no two looks are alike: each has its own
// set of colours and shapes.
TEST_F(WardrobeTest, EveryProductIsADifferentLookTheRaceCanDrive) {
  std::set<std::string> seen;
  for (int p = 0; p < 56; ++p) {
    SCOPED_TRACE(clRacerWardrobe::mLookPath(p));
    engine::Ref<engine::SceneObject> look = game.instantiate(clRacerWardrobe::mLookPath(p));
    ASSERT_TRUE(look);
    engine::Transform& t = look->transform();
    for (const char* part : {"Float", "Torso/Head", "Torso/ArmL", "Torso/ArmR", "SplashL", "SplashR"})
      EXPECT_NE(t.find(part), nullptr) << part;
    ASSERT_NE(t.find("Rig"), nullptr);
    EXPECT_NE(t.find("Rig")->object().getComponent<engine::Animator>(), nullptr);
    EXPECT_EQ(t.find("Torso/Head/Hat") != nullptr, p >= 7);  // the first row races as it is
    // Joins each renderer's object name and its colour, scaled to 0-255 and cut to whole numbers
    // (0.5 gives 127). Two looks with the same names and colours in the same order would give the
    // same string, and the insert would fail.
    std::string signature;
    for (auto* r : look->getComponentsInChildren<engine::MeshRenderer>()) {
      const engine::Color c = r->color;
      signature += r->object().name() + std::to_string(int(c.r * 255)) + "," +
                   std::to_string(int(c.g * 255)) + "," + std::to_string(int(c.b * 255)) + ";";
    }
    EXPECT_TRUE(seen.insert(signature).second);
    // No frame is stepped in this loop, so each look is removed at once instead of piling up in
    // the scene.
    engine::destroyImmediate(look.get());
  }
}

TEST_F(WardrobeTest, TheChosenProductCountsOnlyWhenUnlocked) {
  EXPECT_EQ(clRacerWardrobe::mChosenProduct(), 0);  // no profile yet
  auto& shop = profile()->mGetShopData();
  shop.pProduct[9] = true;
  struct Case {
    int index, chosen;
  };
  // Only 9 was unlocked above. 30 is a real product but locked, while 56 and -1 lie just outside
  // the range; all of these fall back to 0.
  for (const Case c : {Case{9, 9}, Case{30, 0}, Case{0, 0}, Case{56, 0}, Case{-1, 0}}) {
    shop.pIndex = c.index;
    EXPECT_EQ(clRacerWardrobe::mChosenProduct(), c.chosen) << c.index;
  }
}

TEST_F(WardrobeTest, ThePlayersRacerWearsTheLookAndPaddlesWithItsRig) {
  engine::Ref<engine::SceneObject> racer = game.instantiate("Game/Players/Player_01");
  ASSERT_TRUE(racer);
  engine::Transform* pivot = racer->transform().find("Visual/Mesh/BoPivot");
  // Copied by value, because the Character it is read from is about to be replaced.
  const engine::Vector3 scale = pivot->find("Character")->localScale();
  ASSERT_TRUE(clRacerWardrobe::mWear(*racer, 9));
  game.step();
  // Looked up again after a frame, since another object now bears this name; the count below
  // proves that the old one is gone.
  engine::Transform* character = pivot->find("Character");
  ASSERT_NE(character, nullptr);
  EXPECT_NE(character->find("Torso/Head/Hat"), nullptr);
  EXPECT_EQ(character->localScale(), scale);
  int characters = 0;
  for (engine::Transform* c : pivot->children()) characters += c->object().name() == "Character";
  EXPECT_EQ(characters, 1);
  auto* player = racer->getComponent<clPlayer>();
  ASSERT_TRUE(player->pAnimator);
  // The player must hold the new look's animator, or its paddling would not move the character on
  // show.
  EXPECT_EQ(&player->pAnimator->object(), &character->find("Rig")->object());

  // 56 is one past the last product: the call must refuse and leave the worn character in place.
  EXPECT_FALSE(clRacerWardrobe::mWear(*racer, 56));
  EXPECT_EQ(pivot->find("Character"), character);
}

}  // namespace
