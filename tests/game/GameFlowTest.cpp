// The loader and the game manager's flow in the real first scene: load steps and their frames,
// the hand-over on a black screen, the frames from play to the race, the end of a race and the
// resets behind the black fade.
#include <map>
#include <vector>

#include "GameFlowFixture.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameData.h"
#include "src/core/clLevelManager.h"
#include "src/core/clLoader.h"
#include "src/objects/clMonoBase.h"
#include "src/profile/clProfileManager.h"
#include "src/services/clAnalytics.h"

namespace {
using flow_test::FirstScene;

struct FinishedReports : clAnalyticsSink {
  std::vector<std::string>* out;
  explicit FinishedReports(std::vector<std::string>* o) : out(o) {}
  void mGameStarted(const std::string&) override {}
  void mGameFinished(bool aComplete, double, const std::string& aLevel,
                     const std::map<std::string, std::string>&) override {
    out->push_back(std::string(aComplete ? "complete " : "incomplete ") + aLevel);
  }
};

int patternCount() { return int(clGameRefs::pLevelManager->pLevelDefs->pPattern.size()); }
}  // namespace

TEST(GameFlow, TheLoaderTakesOneStepAFrameAndHandsOverOnABlackScreen) {
  FirstScene s;
  s.boot();
  ASSERT_TRUE(s.root);
  s.step();
  clLoader* loader = clGameRefs::pLoader.get();
  ASSERT_TRUE(loader);
  EXPECT_EQ(loader->pTitleCtrl, clLoader::enTitleCtrl::Load) << "straight to loading";
  EXPECT_EQ(FirstScene::cover(), -1) << "no fade-in over the splash";
  EXPECT_TRUE(clGameRefs::pSoundManager) << "step 0 on the first frame";

  std::vector<int> steps;  // the load step after each frame, once the audio is in
  while (loader->pLoadStep.pOuter < clLoader::cLOAD_STEP_COUNT && steps.size() < 600) {
    s.step();
    if (loader->pLoadStep.pOuter >= 2) steps.push_back(loader->pLoadStep.pOuter);
  }
  // One frame each, but the cache step fills one pool kind a frame (platforms, hazards, items,
  // props) so that no race after the first makes a course object.
  EXPECT_EQ(steps, (std::vector<int>{2, 3, 4, 5, 6, 6, 6, 6, 7, 8, 9, 10}));
  EXPECT_EQ(loader->pLoadStep.pInner, 0);
  for (bool made :
       {bool(clGameRefs::pProfileManager), bool(clGameRefs::pPlayfield), bool(clGameRefs::pAdManager),
        bool(clGameRefs::pAssetManager), bool(clGameRefs::pLevelManager), bool(FirstScene::flow())})
    EXPECT_TRUE(made);
  EXPECT_FALSE(clGameRefs::pNewsManager);
  EXPECT_TRUE(engine::findObject("SplashScreen"));

  // The fade to black; on the next frame the hand-over, which starts the menu's fade-in.
  ASSERT_TRUE(s.stepUntil([] { return FirstScene::cover() >= 1.0f; }, 60));
  EXPECT_TRUE(clGameRefs::pLoader);
  EXPECT_EQ(FirstScene::flow()->pPrgCtrl, clGameManager::enPrgCtrl::Null) << "not started before the black";
  s.step();
  EXPECT_FALSE(clGameRefs::pLoader);
  EXPECT_EQ(FirstScene::flow()->pPrgCtrl, clGameManager::enPrgCtrl::MainMenu);
  EXPECT_GT(FirstScene::cover(), 0.95f) << "the fade-in begins from black";
  EXPECT_TRUE(clMonoBase::pWarmUpDone);
  EXPECT_TRUE(FirstScene::race()) << "the course is built behind the menu";
  s.step();
  EXPECT_FALSE(engine::findObject("SplashScreen"));
  EXPECT_FALSE(engine::findObject("Loader"));
  ASSERT_TRUE(s.stepUntil(FirstScene::menuUp, 120));
  EXPECT_EQ(FirstScene::cover(), -1) << "the main menu's fade-in removed the cover";
}

TEST(GameFlow, ThreeFramesPassFromPlayToTheRacesStart) {
  FirstScene s;
  ASSERT_TRUE(s.bootToMenu());
  clEngine* race = FirstScene::race();
  ASSERT_TRUE(race && race->pPlayer) << "the course and racers wait behind the menu";
  FirstScene::flow()->mEventMainMenuBtPlay();
  s.step(2);
  EXPECT_EQ(race->pPrgCtrl, clEngine::enPrgCtrl::Idle) << "still waiting";
  EXPECT_EQ(FirstScene::flow()->pPrgCtrl, clGameManager::enPrgCtrl::Start);
  s.step();
  EXPECT_NE(race->pPrgCtrl, clEngine::enPrgCtrl::Idle) << "told to begin on the third frame";
  EXPECT_EQ(FirstScene::flow()->pPrgCtrl, clGameManager::enPrgCtrl::Play);
  EXPECT_EQ(clGameData::pGame.pMode, clGameData::enGameMode::Normal);
  s.step(30);
  EXPECT_EQ(FirstScene::menus()->pCurrentState, clMenuManager::OFFLINE) << "the menus were cleared";
}

TEST(GameFlow, TheEndOfARaceAdvancesTheStageOnlyAfterAVictoryAndSavesTheProfile) {
  struct Case {
    const char* what;
    bool won;
    bool lastStage;
    int nextIndex;  // -1: the stage raced
    int displayStep;
  };
  const Case cases[] = {
      {"victory", true, false, 1, 1},
      {"victory on the last stage wraps", true, true, 0, 1},
      {"defeat keeps the stage", false, false, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FirstScene s;
    std::vector<std::string> reports;
    clAnalytics::mSetSink(std::make_unique<FinishedReports>(&reports));
    ASSERT_TRUE(s.bootToMenu());
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    const int raced = c.lastStage ? patternCount() - 1 : 0;
    clGameData::pStage.pNumber = raced;
    clGameData::pStage.pDisplay = 7;
    profile->mSetStageNumberDisplay(7);
    clGameData::pGame.pEndState = c.won ? clGameData::enGameEnd::Victory : clGameData::enGameEnd::Defeat;
    FirstScene::flow()->mEventPlayerGameOver();

    const int expected = c.nextIndex < 0 ? raced : c.nextIndex;
    EXPECT_EQ(clGameData::pStage.pNumber, expected);
    EXPECT_EQ(clGameData::pStage.pDisplay, 7) << "read from the profile at the next reset";
    EXPECT_EQ(reports,
              std::vector<std::string>{(c.won ? "complete " : "incomplete ") + std::to_string(raced)})
        << "a defeat is no completed level";
    // What is on disk: a fresh profile manager reads it back.
    ASSERT_TRUE(engine::files::exists(s.game.savedFile("profiles.dat")));
    auto* reread = s.game.scene().createObject("Reread")->addComponent<clProfileManager>();
    EXPECT_EQ(reread->mGetStageNumberIndex(), c.won ? expected : 0);
    EXPECT_EQ(reread->mGetStageNumberDisplay(), 7 + c.displayStep);

    // With no interstitial the results come up over the finished course (the tally after a
    // victory); continue goes back to the main menu through the reset.
    s.step();
    EXPECT_EQ(FirstScene::flow()->pPrgCtrl, clGameManager::enPrgCtrl::Idle);
    const int results = c.won ? clMenuManager::SUB_IDX_VICTORY : clMenuManager::SUB_IDX_GAME_OVER;
    ASSERT_TRUE(s.stepUntil(
        [&] {
          return FirstScene::menus()->activeSubMenuIndex == results && FirstScene::menus()->IsMenuIdle();
        },
        60));
    FirstScene::flow()->mEventResultsBtContinue();
    EXPECT_EQ(FirstScene::flow()->pResetTarget, clGameManager::enResetGame::MainMenu);
    ASSERT_TRUE(s.stepUntil(FirstScene::menuUp, 300));
    EXPECT_EQ(clGameData::pStage.pNumber, expected);
    EXPECT_EQ(clGameData::pStage.pDisplay, 7 + c.displayStep);
  }
}

TEST(GameFlow, TheResetBuildsANewCourseBehindABlackScreen) {
  FirstScene s;
  ASSERT_TRUE(s.bootToMenu());
  engine::Ref<clEngine> old = FirstScene::race();
  FirstScene::flow()->mEventGameOverBtMainMenu();
  // The fade-out: the cover grows to black in 0.5 s and stays.
  ASSERT_TRUE(
      s.stepUntil([] { return FirstScene::flow()->pResetGame != clGameManager::enResetGame::FadeOut; }, 60));
  EXPECT_GE(FirstScene::cover(), 0.99f);
  EXPECT_TRUE(old);
  s.step(2);  // ResetData, DestroyObjs
  // The old race engine went with the reset: hidden and kept by the scene's recycler.
  EXPECT_TRUE(!old || !old->object().activeSelf());
  EXPECT_FALSE(clGameRefs::pEngine);
  s.step();  // the main-menu target
  EXPECT_EQ(FirstScene::flow()->pMainMenu, clGameManager::enMenuCtrl::FadeIn);
  EXPECT_TRUE(FirstScene::race());
  EXPECT_GE(FirstScene::cover(), 0.99f) << "still black until the menu's fade-in begins";
  ASSERT_TRUE(s.stepUntil(FirstScene::menuUp, 120));
  EXPECT_EQ(FirstScene::cover(), -1);
}

TEST(GameFlow, TheShopAndRetryTargetsComeBackOnScreen) {
  {
    SCOPED_TRACE("shop: the shop comes up over a new course");
    FirstScene s;
    ASSERT_TRUE(s.bootToMenu());
    FirstScene::flow()->mEventBtShop();
    ASSERT_TRUE(s.stepUntil(
        [] {
          return FirstScene::flow()->pMainMenu == clGameManager::enMenuCtrl::Idle &&
                 FirstScene::menus()->activeSubMenuIndex == clMenuManager::SUB_IDX_SHOP;
        },
        300));
    EXPECT_TRUE(FirstScene::race());
    EXPECT_EQ(FirstScene::cover(), -1);
  }
  {
    SCOPED_TRACE("retry: the race starts, revealed by a fade-in");
    FirstScene s;
    ASSERT_TRUE(s.bootToMenu());
    FirstScene::flow()->mEventMainMenuBtPlay();
    s.step(3);
    FirstScene::flow()->mEventGameOverBtPlayAgain();
    ASSERT_TRUE(
        s.stepUntil([] { return FirstScene::flow()->pPrgCtrl == clGameManager::enPrgCtrl::Play; }, 300));
    EXPECT_NE(FirstScene::race()->pPrgCtrl, clEngine::enPrgCtrl::Idle);
    EXPECT_EQ(FirstScene::cover(), -1) << "the black cover was faded away before the start";
  }
}

// A stored stage index outside the stages (99 here, of 12) gave a race with no course and no
// goal at every start: the first reset corrects it, says so, and saves it.
TEST(GameFlow, AStoredStageOutsideTheStagesStartsTheFirstStage) {
  FirstScene s;
  const auto hostile = engine::files::readBytes(std::string(QUORVANE_TEST_FIXTURES) +
                                                "/hostile/profile_stage_index_99_endless_race.dat")
                           .value();
  ASSERT_TRUE(engine::files::writeAtomic(s.game.savedFile("profiles.dat"), hostile));
  engine::LogCapture log;
  ASSERT_TRUE(s.bootToMenu());
  EXPECT_EQ(clGameData::pStage.pNumber, 0);
  EXPECT_TRUE(log.containsText("the stored stage index 99 is outside the " + std::to_string(patternCount()) +
                               " stages"));
  EXPECT_EQ(clGameRefs::pProfileManager->mGetStageNumberIndex(), 0);
  EXPECT_EQ(engine::files::readBytes(s.game.savedFile("profiles.dat")).value()[10], 0) << "saved";
}
