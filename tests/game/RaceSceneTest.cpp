// The race scene's flow between races: the end-of-race line, the stage advance, the score and
// the profile saved, the course reset and the next race built and started.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Clock.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/resources/Template.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLevelManager.h"
#include "src/profile/clProfileManager.h"
#include "src/race/clEnemy.h"
#include "src/race/clEngine.h"
#include "src/race/clInterface.h"
#include "src/race/clPlayer.h"
#include "src/race/clRaceScene.h"
#include "src/services/clSoundManager.h"
#include "support/HeadlessGame.h"

namespace {

// Runs the race scene headless through the whole cycle: reveal, race, goal, record, saved profile
// and next race. A test calls start with a stage, steps until the engine is racing, uses finish to
// cut the race short, then reads the outcome from the scene's records, clGameData and the managers
// in clGameRefs. The manual clock and the game advance together by the same step. Waits are
// bounded by a frame count, so a stalled scene fails the test instead of hanging it. The last test
// formats a record without a scene.
class RaceSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::logging::setStderr(false);
    // Constructing HeadlessGame resets the process's clock and launch options. As a member, game_
    // is built before SetUp runs, so what is set here stays in force.
    engine::setClock(&clock_);
    engine::launch::clear();
  }
  void TearDown() override {
    root_ = {};
    engine::launch::clear();
    // clock_ is a member and dies with the fixture, so the engine must let go of its pointer
    // first.
    engine::setClock(nullptr);
    engine::logging::setStderr(true);
  }
  void start(int aStage) {
    // The option counts stages from 1 and has to be set before the scene is instantiated;
    // clGameData::pStage.pNumber counts from 0, so "2" gives 1.
    engine::launch::set("stage", std::to_string(aStage));
    game_.headlessRendering();
    game_.input();
    engine::installPhysics(game_.scene());
    root_ = game_.instantiate("Scenes/Race");
    ASSERT_TRUE(root_);
    race_ = root_->getComponentInChildren<clRaceScene>();
    ASSERT_NE(race_, nullptr);
  }
  void step(int aFrames = 1) {
    for (int i = 0; i < aFrames; ++i) {
      clock_.advance(testing_support::HeadlessGame::kStep);
      game_.step();
    }
  }
  // The condition is tested before each step and once more at the end: one that already holds
  // costs no frame, and one met by the very last step still counts.
  template <class F>
  bool stepUntil(F aDone, int aMaxFrames) {
    for (int i = 0; i < aMaxFrames && !aDone(); ++i) step();
    return aDone();
  }
  clEngine* engine() const { return race_->mGetEngine(); }
  bool racing() const { return engine() && engine()->pPrgCtrl == clEngine::enPrgCtrl::Process; }
  // Puts the player's racer just before the stage's goal line (the rival, if told, already over
  // it).
  void finish(bool aRivalFirst) {
    // Marking the rival as arrived before the player crosses the line makes the result a defeat.
    if (aRivalFirst) clGameData::mSetRacerReachGoal(clGameData::cENEMY_RACER_ID);
    clPlayer* p = engine()->pPlayer.get();
    // Racers travel towards negative z, so +4 is four units short of the goal. The player still
    // crosses the line by its own movement, and the usual end of the race follows.
    p->pReal.pTransform->setPosition({0, -2, clGameData::pStage.pTargetGoal.z + 4});
  }
  static int stageCount() { return int(clGameRefs::pLevelManager->pLevelDefs->pPattern.size()); }

  engine::ManualClock clock_{500};
  testing_support::HeadlessGame game_;
  engine::Ref<engine::SceneObject> root_;
  clRaceScene* race_ = nullptr;
};

}  // namespace

TEST_F(RaceSceneTest, TheEngineStartsAfterTheRevealAndTheManagersFrames) {
  ASSERT_NO_FATAL_FAILURE(start(2));
  ASSERT_TRUE(stepUntil([&] { return engine() != nullptr; }, 30));
  EXPECT_EQ(clGameRefs::pEngine->pScript.get(), engine());
  EXPECT_EQ(clGameData::pStage.pNumber, 1);  // --stage 2
  step(30);
  EXPECT_EQ(engine()->pPrgCtrl, clEngine::enPrgCtrl::Idle);  // the course waits behind the fade
  EXPECT_NE(engine()->pPlayer.get(), nullptr);
  EXPECT_NE(engine()->pEnemies[0].get(), nullptr);
  // The 30 frames above and up to 40 here cover the roughly 63 that the reveal and the three
  // frames take.
  ASSERT_TRUE(stepUntil([&] { return racing(); }, 40));  // a one-second reveal, then three frames
  EXPECT_TRUE(clGameData::pGame.pRunning);
  EXPECT_NE(engine()->pInterface.get(), nullptr);
  // A first start plays with sound on (there is no menu switch yet): the race music and effects.
  EXPECT_TRUE(clGameRefs::pSoundManager->mIsMusicPlaying("01_Game"));
  // The boost event is called directly, without steering to a pickup, and its sound must be
  // playing before another frame is stepped.
  engine()->mEventPlayerItemBoost();
  EXPECT_TRUE(clGameRefs::pSoundManager->mIsSoundPlaying(clGameDefs::cSOUND_CATCH_TURBO));
  // Without the game's flow nothing here pauses: the race shows no pause button.
  step(2);
  ASSERT_TRUE(engine()->pInterface->pauseButton);
  EXPECT_FALSE(engine()->pInterface->pauseButton->activeSelf());
}

TEST_F(RaceSceneTest, AVictoryAdvancesTheStageSavesAndBuildsTheNextRace) {
  ASSERT_NO_FATAL_FAILURE(start(3));
  ASSERT_TRUE(stepUntil([&] { return racing(); }, 300));
  // The displayed number is kept apart from the index and compared on its own. Started as stage 3,
  // the race has index 2 and its record says 3; after the win the profile holds index 3, the
  // fourth stage, and display + 1.
  const int display = clGameData::pStage.pDisplay;
  clGameData::pProperties.pScore = 250;
  finish(false);
  ASSERT_TRUE(stepUntil([&] { return !race_->pRecords.empty(); }, 6 * 60));
  const clRaceScene::stRaceRecord r = race_->pRecords.front();
  EXPECT_TRUE(r.pWon);
  EXPECT_EQ(r.pStage, 3);
  EXPECT_EQ(r.pScore, 250);
  EXPECT_EQ(r.pEnemyKind, clGameData::pLastGame.pEnemyID);
  EXPECT_GE(r.pEnemyMaxSpeed, 9.3f);

  // What the game manager does: the profile holds the next stage and the score, on disk too.
  clProfileManager* profile = clGameRefs::pProfileManager.get();
  EXPECT_EQ(profile->mGetStageNumberIndex(), 3);
  EXPECT_EQ(profile->mGetStageNumberDisplay(), display + 1);
  EXPECT_EQ(profile->mGetScoreCurrent(), 250);
  // Overwrites the index in memory, so that getting 3 back after mLoadData proves it came from the
  // saved data.
  profile->mSetStageNumberIndex(0);
  ASSERT_TRUE(profile->mLoadData());
  EXPECT_EQ(profile->mGetStageNumberIndex(), 3);

  // Then the fade, the reset and a new race on stage 4, built from the kept engine, racers and
  // interface: nothing is instantiated, and each starts as if new.
  clPlayer* racer = engine()->pPlayer.get();
  // Taken after the first race is over; an unchanged count later shows that the second race reused
  // the existing objects.
  const int64_t made = engine::instantiationCount();
  // Both conditions are needed: the build count can reach 2 while the new race still waits to
  // start, and racing() does not tell which race is running.
  ASSERT_TRUE(stepUntil([&] { return race_->pRacesBuilt == 2 && racing(); }, 300));
  EXPECT_EQ(engine::instantiationCount(), made);
  EXPECT_EQ(clGameRefs::pEngine->pScript.get(), engine());
  EXPECT_EQ(clGameData::pStage.pNumber, 3);
  // The 250 points went into the record and the profile, so the new race counts from zero.
  EXPECT_EQ(clGameData::pProperties.pScore, 0);
  EXPECT_LT(clGameData::pStage.pProgress, 0.1f);
  EXPECT_EQ(root_->scene().find("Engine/Player"), &engine()->pPlayer->object());
  EXPECT_EQ(engine()->pPlayer.get(), racer);
  EXPECT_EQ(racer->pPrgCtrl, clPlayer::enPrgCtrl::Move);
  EXPECT_GT(racer->pReal.pTransform->position().z, -5.0f) << "back at the start";
  EXPECT_LT(racer->pSpeed.pValue, 5.0f) << "picking up speed from a standstill again";
  EXPECT_TRUE(racer->pCollider->enabled()) << "its trigger, switched off at the goal, is on again";
  clEnemy* rival = engine()->pEnemies[0].get();
  ASSERT_NE(rival, nullptr);
  EXPECT_EQ(rival->pPrgCtrl, clEnemy::enPrgCtrl::Move);
  EXPECT_GT(rival->pPath.pNodes.size(), 2u);
  EXPECT_EQ(rival->pProximity.pStartDelay < 1.0f, true);
  ASSERT_NE(engine()->pInterface.get(), nullptr);
  EXPECT_EQ(engine()->pInterface->txtOutcomeBold->text, "") << "the last race's outcome is gone";
  EXPECT_EQ(engine()->pInterface->txtLevelCurrent->text, std::to_string(clGameData::pStage.pDisplay));
}

TEST_F(RaceSceneTest, ADefeatKeepsTheStageAndTheSameRival) {
  ASSERT_NO_FATAL_FAILURE(start(5));
  ASSERT_TRUE(stepUntil([&] { return racing(); }, 300));
  // Noted before the defeat, to compare with the rival of the rebuilt race.
  const int kind = clGameData::pLastGame.pEnemyID;
  finish(true);
  ASSERT_TRUE(stepUntil([&] { return !race_->pRecords.empty(); }, 6 * 60));
  EXPECT_FALSE(race_->pRecords.front().pWon);
  // Stage 5 is index 4, and a defeat leaves it there in the profile.
  EXPECT_EQ(clGameRefs::pProfileManager->mGetStageNumberIndex(), 4);
  ASSERT_TRUE(stepUntil([&] { return race_->pRacesBuilt == 2 && racing(); }, 300));
  EXPECT_EQ(clGameData::pStage.pNumber, 4);
  EXPECT_EQ(clGameData::pLastGame.pEnemyID, kind);
}

TEST_F(RaceSceneTest, AVictoryOnTheLastStageWrapsToTheFirst) {
  // This first scene serves to bring up the level manager, whose definitions stageCount reads. The
  // test then removes it, steps a frame and builds a second one on the last stage, without start,
  // since the input and physics are already set up.
  ASSERT_NO_FATAL_FAILURE(start(1));
  step();
  const int last = stageCount();
  game_.scene().destroy(root_.get());
  step();
  engine::launch::set("stage", std::to_string(last));
  root_ = game_.instantiate("Scenes/Race");
  race_ = root_->getComponentInChildren<clRaceScene>();
  ASSERT_TRUE(stepUntil([&] { return racing(); }, 300));
  EXPECT_EQ(clGameData::pStage.pNumber, last - 1);
  finish(false);
  ASSERT_TRUE(stepUntil([&] { return !race_->pRecords.empty(); }, 6 * 60));
  // With ten stages, for example, the last has index 9, and winning it must store 0 instead of 10.
  EXPECT_EQ(clGameRefs::pProfileManager->mGetStageNumberIndex(), 0);
}

TEST(RaceSceneLine, TheEndOfRaceLine) {
  clRaceScene::stRaceRecord r;
  r.pStage = 4;
  r.pWon = true;
  // The values show the rounding and padding: 18.456 becomes 18.46, kind 2 becomes Enemy_02, the
  // speed keeps one decimal, and the score has no thousands separator, unlike the one on the
  // interface.
  r.pTime = 18.456f;
  r.pEnemyKind = 2;
  r.pEnemyMaxSpeed = 9.6f;
  r.pScore = 1230;
  EXPECT_EQ(clRaceScene::mFormatRecord(r),
            "Race: stage 4, victory, time 18.46 s, rival Enemy_02, rival top speed 9.6, score 1230");
  r.pWon = false;
  EXPECT_NE(clRaceScene::mFormatRecord(r).find(", defeat, "), std::string::npos);
}
