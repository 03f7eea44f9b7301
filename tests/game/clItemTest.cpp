/*
 * Plays out what items do when the player or the rival touches them. A contact either hides the
 * item at once or starts a timed action that later steps carry forward, such as a board flip or a
 * flight at the other racer. Flights read the racers' positions from clGameData, so tests write
 * those before stepping. A hidden item is free for the pool again.
 */
#include "CourseFixture.h"
#include "src/core/clGameData.h"
#include "src/objects/clItem.h"

using engine::Vector3;

TEST_F(CourseFixture, BoardFlipsDownOneValuePerContact) {
  // The last argument picks the starting value: 0 shows 100, 4 shows 500. At 0 there is nothing
  // lower to flip to, so a contact leaves the state at Null.
  auto* zero = place<clItem_03>(2, 3, {0, 1.5f, -30}, {}, 0);
  ASSERT_TRUE(zero && zero->pText);
  EXPECT_EQ(zero->pText->text, "100");
  zero->mEventPlayerContact();
  EXPECT_EQ(zero->pPrgCtrl, clItem_03::enPrgCtrl::Null);

  auto* board = place<clItem_03>(2, 3, {4, 1.5f, -30}, {}, 4);
  EXPECT_EQ(board->pText->text, "500");
  for (const char* shown : {"400", "300", "200", "100"}) {
    board->mEventPlayerContact();
    // A flip lasts 0.5 s and reaches 90 degrees at its middle, so 0.125 s gives 45 degrees. The
    // text changes at 0.25 s, when the board cannot be read.
    step(0.125f);
    EXPECT_NEAR(board->pText->transform().localEulerAngles().x, 45, 0.01);
    step(0.125f);  // edge-on: the value changes
    EXPECT_EQ(board->pText->text, shown);
    step(0.25f);
    EXPECT_EQ(board->pPrgCtrl, clItem_03::enPrgCtrl::Null);
  }
  board->mEventEnemyContact();
  EXPECT_EQ(board->pPrgCtrl, clItem_03::enPrgCtrl::Null) << "the lowest value takes no more contacts";
}

TEST_F(CourseFixture, AContactHalfwayThroughAFlipSkipsAFurtherValue) {
  auto* board = place<clItem_03>(2, 3, {0, 1.5f, -30}, {}, 3);
  board->mEventPlayerContact();
  step(0.25f);  // 400 -> 300 at the edge-on moment
  EXPECT_EQ(board->pText->text, "300");
  step(0.125f);
  board->mEventPlayerContact();  // restarts from the first half
  // The restarted flip reaches its own edge-on moment after another 0.25 s. Had the second contact
  // been ignored, the board would still show 300.
  step(0.25f);
  EXPECT_EQ(board->pText->text, "200");
}

TEST_F(CourseFixture, ACakeFliesAtTheRivalAndEndsOnIt) {
  auto* cake = place<clItem_04>(2, 4, {0, 0.8f, -50});
  ASSERT_NE(cake, nullptr);
  EXPECT_TRUE(cake->mIsIdle());
  clGameData::pEnemy.pPosition = {2, 0, -80};
  cake->mEventPlayerContact();
  EXPECT_FALSE(cake->mIsIdle());
  // The straight line from (0, 0.8, -50) to (2, 0, -80) has its midpoint at (1, 0.4, -65). The
  // offsets checked below are the curve added to that line.
  step(0.25f, 3);  // 15 units of the 30: halfway
  Vector3 p = cake->transform().position();
  EXPECT_NEAR(p.z, -65, 1e-4);
  EXPECT_NEAR(p.x, 1 - 0.25f, 1e-4) << "a quarter unit to the -x side of the straight line";
  EXPECT_NEAR(p.y, 0.4f + 0.25f / 0.9f, 1e-4) << "0.28 above it";
  step(0.25f, 2);
  EXPECT_TRUE(cake->object().activeSelf());
  clGameData::pEnemy.pPosition = {2, 0, -84};  // the rival moves on: the cake homes in
  // The cake covers 5 units of z per step and is now at -80, where the rival was. It stays active
  // because the target is 4 units further on, which the next step covers.
  step(0.25f);
  EXPECT_TRUE(cake->object().activeSelf());
  step(0.25f);
  EXPECT_FALSE(cake->object().activeSelf());
  EXPECT_EQ(cake->pPrgCtrl, clItemProjectile::enPrgCtrl::Null);
  EXPECT_TRUE(Vector3::approximately(cake->transform().position(), {2, 0, -84}));
}

TEST_F(CourseFixture, ATomatoThrownByTheRivalTargetsThePlayer) {
  auto* tomato = place<clItem_05>(2, 5, {0, 0.8f, -50});
  ASSERT_TRUE(tomato && tomato->pParticles);
  EXPECT_TRUE(tomato->pParticles->object().activeSelf());
  clGameData::pPlayer.pPosition = {0, 0, -50};  // level with it in z: at the target at once
  tomato->mEventEnemyContact();
  // The particle holder is hidden by the contact itself, while the tomato disappears only when the
  // next step finds it at its target.
  EXPECT_FALSE(tomato->pParticles->object().activeSelf());
  step(1.0f / 60);
  EXPECT_FALSE(tomato->object().activeSelf());
}

TEST_F(CourseFixture, CoinsAndBoostsVanishWhoeverTouchesThem) {
  auto* coin = place<clItem_01>(2, 1, {0, 0.8f, -20});
  coin->mEventEnemyContact();
  EXPECT_FALSE(coin->object().activeSelf());
  auto* boost = place<clItem_06>(2, 6, {0, 0.3f, -20});
  ASSERT_TRUE(boost->pParticles);
  EXPECT_TRUE(boost->pParticles->object().activeSelf());
  boost->mEventPlayerContact();
  EXPECT_FALSE(boost->pParticles->object().activeSelf());
  EXPECT_FALSE(boost->object().activeSelf());
  // Both fired their effect into the playfield's particle folder.
  EXPECT_EQ(playfield->mGetParentFolder(101)->childCount(), 2);
  EXPECT_EQ(playfield->mGetParentFolder(101)->child(0)->object().name(), "GrabItem");
  // No reset is needed before this placement: the contact already hid the boost, which makes it
  // available for reuse.
  auto* again = place<clItem_06>(2, 6, {0, 0.3f, -40});
  EXPECT_EQ(again, boost);
  EXPECT_TRUE(boost->pParticles->object().activeSelf()) << "placement shows the holder again";
}

TEST_F(CourseFixture, SpinningItemsTurnNinetyDegreesASecond) {
  auto* coin = place<clItem_01>(2, 1, {0, 0.8f, -20});
  // Two steps of 0.25 s at 90 degrees per second add up to 45, so the angle has to accumulate
  // across frames.
  step(0.5f / 2, 2);
  EXPECT_NEAR(coin->pAngle, 45, 1e-4);
  EXPECT_NEAR(coin->transform().localEulerAngles().y, 45, 0.01);
}
