// The player's racer: speed curves, boost and the two drags, heading and paddling, ground
// following, the solid push, contacts with the real course items, the goal.
#include <algorithm>
#include <cmath>

#include "RaceFixture.h"
#include "src/objects/clItem.h"

using engine::Vector3;

namespace {
constexpr int cBOOST = 6, cCAKE = 4, cTOMATO = 5, cCOIN = 1, cGOAL = 0, cBOARD = 3, cMULTIPLIER = 2;
}

TEST_F(RaceFixture, SpeedRisesAlongTheSmoothStepToCruisingInTwoSeconds) {
  clPlayer* p = makePlayer();
  p->pEnabled = true;
  run(0.5f);
  EXPECT_NEAR(p->pSpeed.pValue, 10 * (3 * 0.0625f - 2 * 0.015625f), 0.02);  // t = 0.25
  run(0.5f);
  EXPECT_NEAR(p->pSpeed.pValue, 5, 0.01);
  run(1.0f);
  step(kStep);  // the ramp's last frame
  EXPECT_NEAR(p->pSpeed.pValue, 10, 1e-4);
  EXPECT_EQ(p->pSpeed.pCtrl, clPlayer::enSpeedCtrl::Default);
  EXPECT_NEAR(clGameData::pPlayer.pSpeed, 10, 1e-4);
}

TEST_F(RaceFixture, ADisabledRacerStandsStillButBobs) {
  clPlayer* p = makePlayer();
  run(1.0f);
  EXPECT_EQ(p->pReal.pTransform->localPosition().z, 0);
  EXPECT_NE(p->pVisual.pBoPivot->localPosition().y, 0);
}

// The items lie ahead on the racer's line; each row: what the total speed is just after the
// touch and one second later.
TEST_F(RaceFixture, BoostAndThrownProjectilesChangeTheTotalSpeed) {
  struct Case {
    int item;
    float atTouch, oneSecondLater;
  } cases[] = {{cBOOST, 20, 10}, {cCAKE, 0, 10}, {cTOMATO, 5, 7.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    TearDown();
    SetUp();
    clPlayer* p = makePlayer();
    p->pEnabled = true;
    run(2.0f);  // cruising at 10, about 10 units down the river
    auto* item = place<clItem>(2, c.item, {0, 0, -25});
    ASSERT_NE(item, nullptr);
    // A cake or tomato hurts only in flight: the rival throws it at the player.
    if (c.item != cBOOST) item->mEventEnemyContact();
    while (p->pSpeed.mTotal() > 9.99f && p->pSpeed.mTotal() < 10.01f && frame() < 600) step(kStep);
    EXPECT_NEAR(p->pSpeed.mTotal(), c.atTouch, 0.35f);
    run(1.0f);
    EXPECT_NEAR(p->pSpeed.mTotal(), c.oneSecondLater, 0.2f);
  }
}

TEST_F(RaceFixture, ACakeLyingOnTheCourseIsPickedUpNotFelt) {
  clPlayer* p = makePlayer();
  p->pEnabled = true;
  run(2.0f);
  auto* cake = place<clItemProjectile>(2, cCAKE, {0, 0, -25});
  run(1.5f);
  EXPECT_EQ(cake->pPrgCtrl, clItemProjectile::enPrgCtrl::Projectile);  // thrown at the rival
  EXPECT_NEAR(p->pSpeed.mTotal(), 10, 1e-4);
  EXPECT_FALSE(p->pItemCake.pEnabled);
}

TEST_F(RaceFixture, ASecondHitReplacesTheFirstDragInsteadOfAddingUp) {
  clPlayer* p = makePlayer();
  p->pEnabled = true;
  run(2.0f);
  for (float z : {-25.0f, -27.0f}) place<clItem>(2, cTOMATO, {0, 0, z})->mEventEnemyContact();
  run(0.5f);
  EXPECT_GE(p->pSpeed.mTotal(), 4.9f);  // never below the one tomato's half speed
  EXPECT_TRUE(p->pItemTomato.pEnabled);
  EXPECT_TRUE(p->pTomato->object().activeSelf());
  run(2.5f);
  EXPECT_FALSE(p->pTomato->object().activeSelf());  // the splash goes after 2 s
}

TEST_F(RaceFixture, TheHeadingTurnsTheRacerAndPicksThePaddlingHand) {
  clPlayer* p = makePlayer();
  p->pEnabled = true;
  run(2.0f);
  const int left = engine::Animator::stringToHash("Base Layer.BoiaLeftHand");
  const int right = engine::Animator::stringToHash("Base Layer.BoiaRightHand");
  const int idle = engine::Animator::stringToHash("Base Layer.BoiaIdle");

  p->mSetInputDirection(30);  // a higher angle turns left: the left hand paddles
  EXPECT_EQ(p->pAnimDir.pID, left);
  EXPECT_EQ(p->pAnimator->currentStateHash(), left);
  EXPECT_NEAR(p->pVisual.pMesh->localEulerAngles().y, 30, 1e-3);
  Vector3 before = p->pReal.pTransform->position();
  step(kStep);
  Vector3 moved = p->pReal.pTransform->position() - before;
  float a = 30 * engine::mathf::kDeg2Rad;
  EXPECT_NEAR(moved.x / moved.z, std::sin(a) / std::cos(a), 1e-3);  // along (-sin a, 0, -cos a)
  EXPECT_LT(moved.z, 0);

  p->mSetInputDirection(10);
  EXPECT_EQ(p->pAnimDir.pID, right);
  for (int i = 0; i < 14; ++i) {  // held steady for more than 0.25 s of drag frames
    step(kStep);
    p->mSetInputDirection(10);
  }
  EXPECT_EQ(p->pAnimDir.pID, right);
  for (int i = 0; i < 4; ++i) {
    step(kStep);
    p->mSetInputDirection(10);
  }
  EXPECT_EQ(p->pAnimDir.pID, idle);
  p->mSetInputDirection(20);
  p->mSetInputNone();  // the finger lifts: back to idle, the heading stays
  EXPECT_EQ(p->pAnimDir.pID, idle);
  EXPECT_EQ(p->pAngles.pReal.y, 20);
}

TEST_F(RaceFixture, TheRacerKeepsItsHeightAboveTheGroundUnderIt) {
  clPlayer* p = makePlayer();
  p->pEnabled = true;
  run(0.2f);
  EXPECT_NEAR(p->pReal.pTransform->localPosition().y, -2.7f + 2.7f, 1e-4);  // world -2: float on the water
  EXPECT_TRUE(p->pGround.pFound);
  // A shallow: the ground rises by 0.5, and the racer with it.
  engine::SceneObject* shoal = scene->createObject("Shoal");
  shoal->setLayer(engine::layers::nameToLayer("Ground"));
  shoal->transform().setPosition({0, -2.7f, -30});
  shoal->addComponent<engine::MeshCollider>()->mesh = engine::CollisionMesh::box({40, 1, 20});
  run(3.0f);
  EXPECT_NEAR(p->pReal.pTransform->localPosition().y, 0.5f, 1e-4);
  EXPECT_EQ(p->pVisual.pTransform->localPosition(), p->pReal.pTransform->localPosition());
  // Off the riverbed's end nothing is hit: the height stays and pFound says so.
  ground->transform().setPosition({0, -3.2f, 1000});
  shoal->setActive(false);
  run(0.2f);
  EXPECT_FALSE(p->pGround.pFound);
  EXPECT_NEAR(p->pReal.pTransform->localPosition().y, 0.5f, 1e-4);
}

TEST_F(RaceFixture, ARockStraightAheadHoldsTheRacerStillThenItIsSetFreeBesideIt) {
  clPlayer* p = makePlayer();
  p->pEnabled = true;
  makeSolid({0, 0, -12}, {4, 3, 2});  // its near face at z -11
  run(2.5f);
  float z1 = p->pReal.pTransform->position().z;
  EXPECT_GT(z1, -11.0f + 0.9f);  // the sphere (radius 1) rests against the face
  run(0.3f);
  EXPECT_NEAR(p->pReal.pTransform->position().z, z1, 0.05f);  // no shaking
  EXPECT_EQ(p->pVisual.pTransform->position(), p->pReal.pTransform->position());
  // Held in place for 1.5 s: it glides out to open water, pointed down the river.
  float longestStep = 0;
  Vector3 last = p->pReal.pTransform->position();
  for (int f = 0; f < int(2.5f * 60); ++f) {
    step(kStep);
    longestStep = std::max(longestStep, Vector3::distance(p->pReal.pTransform->position(), last));
    last = p->pReal.pTransform->position();
  }
  EXPECT_LT(longestStep, 0.6f) << "a glide, not a jump";
  const Vector3 at = p->pReal.pTransform->position();
  EXPECT_LT(at.z, -14.0f) << "past the rock";
  EXPECT_EQ(p->pAngles.pReal.y, 0);
}

// Pressed against a bank, or into the pocket between a bank rock and the bank, the racer slides
// along, its heading eases back down the river, and it gets away; the table gives the heading a
// drag left it with and the rock (none: the bank alone).
TEST_F(RaceFixture, ARacerPressedAgainstABankOrABankRockSlidesFree) {
  struct Case {
    const char* what;
    float heading;
    bool rock;
  } cases[] = {{"into the left bank", 65, false},
               {"into the right bank", -65, false},
               {"into the pocket of a rock against the left bank", 65, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    makeSolid({-16, 0, -100}, {8, 4, 400});  // inner face at x -12
    makeSolid({16, 0, -100}, {8, 4, 400});   // inner face at x 12
    if (c.rock) makeSolid({-10, 0, -14}, {4, 3, 3});
    clPlayer* p = makePlayer({0, -2, 0});
    p->mSetInputDirection(c.heading);
    p->pEnabled = true;
    run(3.0f);
    EXPECT_LT(std::fabs(p->pAngles.pReal.y), std::fabs(c.heading)) << "the heading eased while touching";
    run(5.0f);
    const Vector3 at = p->pReal.pTransform->position();
    EXPECT_LT(at.z, -40.0f) << "went on down the river";
    EXPECT_LT(std::fabs(at.x), 11.5f) << "within the water";
    EXPECT_EQ(p->pAngles.pReal.y, 0);
  }
}

// In open water nothing turns the racer: the heading stays where the drag left it.
TEST_F(RaceFixture, InOpenWaterTheHeadingStaysWhereTheDragLeftIt) {
  clPlayer* p = makePlayer();
  p->mSetInputDirection(20);
  p->pEnabled = true;
  run(2.0f);
  EXPECT_EQ(p->pAngles.pReal.y, 20);
}

TEST_F(RaceFixture, ARockToOneSideIsSkirtedByTheHeading) {
  clPlayer* p = makePlayer();
  p->pEnabled = true;
  makeSolid({-1.5f, 0, -12}, {2, 3, 2});  // overlaps the racer's line on its left
  run(3.5f);
  Vector3 at = p->pReal.pTransform->position();
  EXPECT_LT(at.z, -14.0f);  // slid past
  EXPECT_GT(at.x, 0.4f);    // pushed to the right
}

TEST_F(RaceFixture, TouchingTheGoalSlowsTheRacerAndIgnoresLaterContacts) {
  engine::SceneObject* eo = scene->createObject("Engine");
  clEngine* race = eo->addComponent<clEngine>();
  clPlayer* p = makePlayer({0, -2, 0}, &eo->transform());
  p->pEnabled = true;
  step(kStep);  // the engine's first frame (no templates here: it builds nothing)
  race->pPlayer = p;
  run(2.0f);
  place<clItem>(2, cGOAL, {0, 0, -25});
  auto* coin = place<clItem>(2, cCOIN, {0, 0, -30});
  while (p->pPrgCtrl == clPlayer::enPrgCtrl::Move && frame() < 600) step(kStep);
  ASSERT_EQ(p->pPrgCtrl, clPlayer::enPrgCtrl::Goal);
  EXPECT_FALSE(p->pCollider->enabled());
  EXPECT_TRUE(clGameData::pRacers[0].pReachGoal);
  EXPECT_EQ(clGameData::pStage.pProgress, 1);
  // The goal is seen in the step that reaches it, and the outcome comes a second after.
  run(1.0f + kStep);
  EXPECT_TRUE(coin->object().activeSelf());  // passed through after the goal: not collected
  EXPECT_EQ(clGameData::pProperties.pScore, 0);
  EXPECT_EQ(race->pPrgCtrl, clEngine::enPrgCtrl::Victory);  // reported one second after the goal
  run(1.1f);
  EXPECT_NEAR(p->pSpeed.pValue, 0, 1e-4);  // glided to a stop 2 s after the goal
  const float z = p->pReal.pTransform->position().z;
  run(0.5f);
  EXPECT_EQ(p->pReal.pTransform->position().z, z);
}

TEST_F(RaceFixture, CoinsBoardsAndMultipliersScoreWhatTheyShow) {
  engine::SceneObject* eo = scene->createObject("Engine");
  clEngine* race = eo->addComponent<clEngine>();
  clPlayer* p = makePlayer({0, -2, 0}, &eo->transform());
  p->pEnabled = true;
  step(kStep);
  race->pPlayer = p;
  place<clItem>(2, cCOIN, {0, 0, -6});
  place<clItem>(2, cBOARD, {0, 1, -10}, {}, 2);  // shows 300
  place<clItem>(2, cMULTIPLIER, {0, 0, -14});
  place<clItem>(2, cCOIN, {0, 0, -18});
  place<clItem>(2, cMULTIPLIER, {0, 0, -22});
  place<clItem>(2, cBOARD, {0, 1, -26}, {}, 0);  // shows 100
  run(4.5f);
  EXPECT_EQ(race->pScore.pMultiplier, 4);
  EXPECT_EQ(clGameData::pProperties.pScore, 10 + 300 + 2 * 10 + 4 * 100);
}
