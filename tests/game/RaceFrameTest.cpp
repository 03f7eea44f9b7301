// The frame around each race in the real first scene, driven through the keys and buttons a
// player uses: the countdown, the pause (and that paused time does not count), the results with
// retry and continue, the tutorial before a new profile's first race, and the one end-of-race
// rule.
#include <cmath>
#include <functional>

#include "MenuSceneFixture.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/core/clRaceOutcome.h"
#include "src/profile/clProfileManager.h"
#include "src/race/clEnemy.h"
#include "src/race/clInterface.h"
#include "src/race/clMainCamera.h"
#include "src/race/clPlayer.h"
#include "src/race/clRacerLook.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clRaceResults.h"
#include "src/ui/clSubVictory.h"
#include "src/ui/clTutorial.h"

namespace {
using engine::KeyCode;
using flow_test::FirstScene;

// Shared driver for the race tests below: startRace takes the main menu to a running race, finish
// takes that race to its results card, and tap presses keys in between. race() can be null, which
// racing() checks before reading the phase; the other helpers that go through race() expect the
// engine to be there.
struct RaceFrame : menu_scene::MenuScene {
  static clEngine* race() { return FirstScene::race(); }
  static clGameManager* flow() { return FirstScene::flow(); }
  static int shown() { return menus()->activeSubMenuIndex; }
  static bool racing() { return race() && race()->pPrgCtrl == clEngine::enPrgCtrl::Process; }
  void tap(KeyCode aKey) {
    // The key is scripted for the coming frame, since the frame in progress has already read its
    // input. Three steps play that frame and leave two more for the game to react, so callers can
    // test the result straight away.
    s.game.input().tapKey(s.game.frame() + 1, aKey);
    s.step(3);
  }
  // From the main menu into a race that is under way.
  bool startRace() {
    // A press that fails ends the helper here, so the caller's ASSERT reports it without waiting
    // for a race that cannot come.
    if (!press(NTF::BTN_PLAY)) return false;
    return s.stepUntilRacing();
  }
  // The race ends now with the outcome given; true once its results are on screen and settled.
  bool finish(bool aWon) {
    // The outcome events are raised directly, so neither racer has to reach the goal. The 0.2 s is
    // the time the outcome stays up before the flow is told, about 12 frames of the 300 allowed
    // below.
    if (aWon)
      race()->mEventPlayerGameVictory(0.2f);
    else
      race()->mEventPlayerGameDefeat(0.2f);
    // The expected card follows from the outcome, so a victory that leads to the defeat card runs
    // into the frame limit and returns false.
    const int results = aWon ? clMenuManager::SUB_IDX_VICTORY : clMenuManager::SUB_IDX_GAME_OVER;
    return s.stepUntil([&] { return shown() == results && quiet(); }, 300);
  }
  // Reads the position published in clGameData, not the racer's transform, so it shows what other
  // code such as the camera works from.
  static engine::Vector3 playerAt() { return clGameData::pPlayer.pPosition; }
};
}  // namespace

TEST_F(RaceFrame, TheCountdownHoldsTheRacersAndTheRaceTimeCountsFromGo) {
  ASSERT_TRUE(press(NTF::BTN_PLAY));
  ASSERT_TRUE(s.stepUntil([] { return race()->mIsCountingDown(); }, 30));
  clInterface* ui = race()->pInterface.get();
  // Taken while the countdown is already on, so any drift before go shows up as a distance from
  // here.
  const engine::Vector3 start = playerAt();
  std::vector<std::string> shownTexts;
  while (race()->mIsCountingDown() && shownTexts.size() < 400) {
    // A hidden label counts as empty text, so words left over in it are not recorded as shown.
    const std::string t = ui->txtCountdown->object().activeSelf() ? ui->txtCountdown->text : "";
    // A text stays up for many frames, so it is stored just when it differs from the last one
    // stored: "3", "3", "2" becomes "3", "2".
    if (!t.empty() && (shownTexts.empty() || shownTexts.back() != t)) shownTexts.push_back(t);
    EXPECT_FLOAT_EQ(race()->pRaceTime, 0);
    s.step();
  }
  EXPECT_EQ(shownTexts, (std::vector<std::string>{"3", "2", "1"}));
  // GO! is missing from the list above because it appears once mIsCountingDown has turned false,
  // which is also what ends the loop.
  EXPECT_EQ(ui->txtCountdown->text, "GO!");
  EXPECT_LT(engine::Vector3::distance(playerAt(), start), 0.01f) << "nobody moves before go";
  s.step(60);
  // Sixty frames are one second of racing; the 0.05 s tolerance allows three frames either way for
  // the step on which the clock starts.
  EXPECT_NEAR(race()->pRaceTime, 60 / 60.0f, 0.05f);
  EXPECT_FALSE(ui->txtCountdown->object().activeSelf()) << "GO! goes by itself";
  EXPECT_GT(engine::Vector3::distance(playerAt(), start), 1.0f);
}

TEST_F(RaceFrame, EachWayToPauseStopsTheRaceAndPausedTimeDoesNotCount) {
  struct Case {
    const char* what;
    std::function<void(RaceFrame&)> pause;
    std::function<void(RaceFrame&)> resume;
  };
  // Builds an action from a key. The inner lambda holds its own copy of k, so it stays valid in
  // the table after pressKey has returned.
  const auto pressKey = [](KeyCode k) { return [k](RaceFrame& f) { f.tap(k); }; };
  const Case cases[] = {
      {"Escape, and Escape again", pressKey(KeyCode::Escape), pressKey(KeyCode::Escape)},
      {"P, and P again", pressKey(KeyCode::P), pressKey(KeyCode::P)},
      {"the window goes to the background and comes back; the resume button",
       [](RaceFrame& f) {
         // The background flag stays up for two frames so that the game sees it, then drops again.
         // The race must still be paused afterwards: coming back to the window does not resume it.
         engine::Input::state().setInBackground(true);
         f.s.step(2);
         engine::Input::state().setInBackground(false);
       },
       [](RaceFrame& f) { ASSERT_TRUE(f.press(NTF::BTN_RESUME)); }},
      {"the pause button; Enter",
       [](RaceFrame& f) {
         // A failed ASSERT inside a lambda leaves just the lambda. The test itself is stopped by
         // the ASSERT on mIsPaused that follows the call.
         clMenuTouchComponent* b = button(NTF::BTN_PAUSE);
         ASSERT_NE(b, nullptr);
         f.click(*b);
       },
       pressKey(KeyCode::Return)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(startRace());
    // Half a second of racing first, so that the clock and the position have moved off their
    // starting values before they are compared.
    s.step(30);
    c.pause(*this);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(flow()->mIsPaused());
    EXPECT_EQ(shown(), clMenuManager::SUB_IDX_PAUSE);
    EXPECT_EQ(engine::time().timeScale, 0.0f);
    // These three values are read after the pause has settled; the checks below compare against
    // them, both while paused and after resuming.
    const float raceTime = race()->pRaceTime;
    const engine::Vector3 at = playerAt();
    const float heading = race()->pPlayer->pAngles.pReal.y;
    // A key held while paused never reaches the race.
    s.game.input()
        .keyDown(s.game.frame() + 1, KeyCode::LeftArrow)
        .keyUp(s.game.frame() + 90, KeyCode::LeftArrow);
    // 120 frames outlast the key's release at frame 90, so the whole press falls inside the pause
    // and no held key is left to steer the racer after resuming.
    s.step(120);
    EXPECT_FLOAT_EQ(race()->pRaceTime, raceTime) << "two seconds paused";
    EXPECT_LT(engine::Vector3::distance(playerAt(), at), 0.001f);
    EXPECT_FLOAT_EQ(race()->pPlayer->pAngles.pReal.y, heading);

    c.resume(*this);
    EXPECT_FALSE(flow()->mIsPaused());
    ASSERT_TRUE(s.stepUntil([] { return shown() == clMenuManager::SUB_IDX_NONE; }, 60)) << "the card goes";
    EXPECT_TRUE(race()->mIsCountingDown()) << "a short countdown before the race goes on";
    // The pause flag is already down here, but time stays frozen until the short countdown is
    // over, so mIsPaused alone does not tell whether the race is moving.
    EXPECT_EQ(engine::time().timeScale, 0.0f);
    ASSERT_TRUE(s.stepUntilRacing(120));
    s.step();
    EXPECT_EQ(engine::time().timeScale, 1.0f);
    s.step(30);
    // Had the pause counted, its 120 frames would have added two seconds or more, far beyond the
    // 0.05 s allowed.
    EXPECT_NEAR(race()->pRaceTime, raceTime + 30 / 60.0f, 0.05f) << "only the running frames count";
    EXPECT_GT(engine::Vector3::distance(playerAt(), at), 0.5f);

    flow()->mEventPause();  // to the next case: the card's main menu button
    ASSERT_TRUE(press(NTF::GO_MENU_BTN));
    ASSERT_TRUE(s.stepUntil(FirstScene::menuUp, 300));
    // The time scale is shared by the whole engine, so a zero left behind by the pause would
    // freeze the next case as well.
    EXPECT_EQ(engine::time().timeScale, 1.0f);
  }
}

// Pause keys are tried in two states without a running race, the main menu and the results.
// Neither may set the paused flag, and on the results the time scale must stay at 1.
TEST_F(RaceFrame, PauseWaitsForARunningRace) {
  tap(KeyCode::P);  // on the main menu
  EXPECT_FALSE(flow()->mIsPaused());
  ASSERT_TRUE(startRace());
  ASSERT_TRUE(finish(true));
  tap(KeyCode::Escape);  // on the results
  EXPECT_FALSE(flow()->mIsPaused());
  EXPECT_EQ(engine::time().timeScale, 1.0f);
}

TEST_F(RaceFrame, RetryRacesTheSameStageAndContinueGoesOnThroughTheKeysAndButtons) {
  struct Case {
    const char* what;
    bool won;
    std::function<void(RaceFrame&)> act;
    bool retry;
  };
  const Case cases[] = {
      {"victory, R", true, [](RaceFrame& f) { f.tap(KeyCode::R); }, true},
      {"victory, the retry button", true, [](RaceFrame& f) { ASSERT_TRUE(f.press(NTF::TRY_AGAIN_BTN)); },
       true},
      {"victory, Enter", true, [](RaceFrame& f) { f.tap(KeyCode::Return); }, false},
      {"victory, the next button", true, [](RaceFrame& f) { ASSERT_TRUE(f.press(NTF::NEXT_BTN)); }, false},
      {"defeat, R", false, [](RaceFrame& f) { f.tap(KeyCode::R); }, true},
      {"defeat, Enter", false, [](RaceFrame& f) { f.tap(KeyCode::Return); }, false},
      {"defeat, the continue button", false, [](RaceFrame& f) { ASSERT_TRUE(f.press(NTF::GO_MENU_BTN)); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case begins and ends on the main menu, so a case that fails to get back there is
    // caught before it can confuse the next.
    ASSERT_TRUE(FirstScene::menuUp());
    // Both stage numbers are noted before the race, since a win moves the profile on to its next
    // stage.
    const int raced = clGameData::pStage.pNumber;
    const int display = clGameData::pStage.pDisplay;
    ASSERT_TRUE(startRace());
    ASSERT_TRUE(finish(c.won));
    c.act(*this);
    if (c.retry) {
      ASSERT_TRUE(s.stepUntilRacing()) << "straight into the race again";
      EXPECT_EQ(clGameData::pStage.pNumber, raced);
      EXPECT_EQ(clGameData::pStage.pDisplay, display);
      EXPECT_EQ(race()->pInterface->txtLevelCurrent->text, std::to_string(display));
      EXPECT_EQ(FirstScene::cover(), -1) << "the race is in view";
      // The repeated race is left through the pause card without an outcome, so it adds nothing to
      // the stage count checked below.
      flow()->mEventPause();
      ASSERT_TRUE(press(NTF::GO_MENU_BTN));
    }
    ASSERT_TRUE(s.stepUntil(FirstScene::menuUp, 400)) << "the main menu";
    // The win counts once, with or without a retry. From display 5, a victory followed by R races
    // 5 again and the menu then shows 6; after a defeat it still shows 5.
    EXPECT_EQ(clGameData::pStage.pDisplay, display + (c.won ? 1 : 0)) << "the profile's next stage";
  }
}

TEST_F(RaceFrame, TheResultsShowTheRaceJustRun) {
  clProfileManager* profile = clGameRefs::pProfileManager.get();
  // Five tokens already in the jar make its total differ from the race's own coins: three more
  // give "+3" for the race but "8 / 24" for the jar.
  profile->mSetShopTokens(5);
  ASSERT_TRUE(startRace());
  for (int i = 0; i < 3; ++i) race()->mEventPlayerItemCoin();
  s.step(10);
  ASSERT_TRUE(finish(true));
  auto* results = menus()->pSubMenu->getComponent<clRaceResults>();
  ASSERT_NE(results, nullptr);
  const clRaceOutcome::stRaceRecord& r = clRaceOutcome::pLast;
  EXPECT_EQ(results->txtPlace->text, "1st");
  EXPECT_EQ(results->txtTime->text, clRaceResults::mTimeText(r.pTime));
  // The ten frames stepped above are already 10 / 60 = 0.17 s, so a record whose time was never
  // filled in fails here.
  EXPECT_GT(r.pTime, 0.1f);
  EXPECT_EQ(results->txtCoins->text, "+3");
  EXPECT_EQ(results->txtJar->text, "8 / 24");
  EXPECT_NEAR(results->gaugeJar->value, 8 / 24.0f, 1e-4f);
  EXPECT_TRUE(results->newBest->activeSelf()) << "30 beats no best";
  // The tally counts the score up, then the best from the best before the race.
  auto* tally = dynamic_cast<clSubVictory*>(menus()->pSubMenu.get());
  // The cast gives null if the card on screen is of another class, which the ASSERT reports before
  // the pointer is used.
  ASSERT_NE(tally, nullptr);
  // The numbers climb while the tally runs, so they are read once it is idle; earlier they could
  // be anywhere below 30.
  ASSERT_TRUE(s.stepUntil([&] { return tally->currentState == clSubVictory::STATE_IDLE; }, 120));
  EXPECT_EQ(tally->pDataValues[clSubVictory::DV_LEVEL_SCORE]->text, "30");
  EXPECT_EQ(tally->pDataValues[clSubVictory::DV_TOTAL_SCORE]->text, "30");
}

// Times are rounded to a tenth, so 41.26 gives 41.3. From a minute on, the seconds are padded to
// two digits: 62.5 is 1 minute and 2.5 seconds, "1:02.5". Negative times show as zero, and a jar
// holding more than its goal is not capped.
TEST(RaceResultsText, PlacesTimesAndTheJar) {
  EXPECT_EQ(clRaceResults::mPlaceText(1), "1st");
  EXPECT_EQ(clRaceResults::mPlaceText(2), "2nd");
  EXPECT_EQ(clRaceResults::mTimeText(41.26f), "41.3 s");
  EXPECT_EQ(clRaceResults::mTimeText(62.5f), "1:02.5");
  EXPECT_EQ(clRaceResults::mTimeText(-1), "0.0 s");
  EXPECT_EQ(clRaceResults::mJarText(30, 24), "30 / 24");
}

// Only a race that was won can set a best; every race's coins go into the jar.
TEST_F(RaceFrame, TheEndOfARaceOffersOnlyAVictorysScoreToTheBest) {
  struct Case {
    bool won;
    int score, bestAfter;
    bool newBest;
  };
  const Case cases[] = {{false, 500, 100, false}, {true, 50, 100, false}, {true, 500, 500, true}};
  clProfileManager* profile = clGameRefs::pProfileManager.get();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.won ? "victory " : "defeat ") << c.score);
    // Best score and jar are set afresh for each case. Without that the jar would read 4, 8, 12,
    // and a best set by one case would decide the next.
    profile->mSetScore(100);
    profile->mSetShopTokens(0);
    // mApply takes the outcome, score and coins from clGameData, so filling these fields stands
    // for a whole race and no scene has to be driven.
    clGameData::pGame.pEndState = c.won ? clGameData::enGameEnd::Victory : clGameData::enGameEnd::Defeat;
    clGameData::pProperties.pScore = c.score;
    clGameData::pProperties.pTokens = 4;
    const clRaceOutcome::stRaceRecord r = clRaceOutcome::mApply(12.5f, 9.4f);
    EXPECT_EQ(profile->mGetScoreBest(), c.bestAfter);
    // The record carries the best as it stands after this race: 500 for the winning 500, still 100
    // for the other two.
    EXPECT_EQ(r.pBest, c.bestAfter);
    EXPECT_EQ(r.pNewBest, c.newBest);
    EXPECT_EQ(r.pPlace, c.won ? 1 : 2);
    EXPECT_EQ(profile->mGetShopTokens(), 4);
  }
}

namespace {
struct NewProfile : RaceFrame {
  // gtest constructs the fixture before it calls SetUp, so the flag is already false when the
  // scene is set up.
  NewProfile() { s.tutorialSeen = false; }
};
}  // namespace

TEST_F(NewProfile, SeesTheTutorialBeforeItsFirstRaceOnly) {
  RaceFrame& f = *this;
  clProfileManager* profile = clGameRefs::pProfileManager.get();
  ASSERT_TRUE(profile->mGetTutorial()) << "a new profile";
  // startRace cannot be used here: on a new profile Play leads to the tutorial menu, and the race
  // starts from that menu's own button.
  ASSERT_TRUE(f.press(NTF::BTN_PLAY) && f.settle());
  EXPECT_EQ(RaceFrame::shown(), clMenuManager::SUB_IDX_TUTORIAL);
  ASSERT_TRUE(f.press(NTF::GO_GAME_BTN));
  ASSERT_TRUE(f.s.stepUntilRacing());
  EXPECT_EQ(clGameData::pGame.pMode, clGameData::enGameMode::Tutorial);
  ASSERT_TRUE(clTutorial::instance);
  f.s.step();
  EXPECT_EQ(clTutorial::instance->activeStage, 0) << "drag to steer, as the race starts";
  EXPECT_TRUE(clTutorial::instance->stages[0]->activeSelf());
  // Turns the steering card's time from seconds into frames, with five to spare so that rounding
  // cannot leave the card up.
  f.s.step(int(clTutorial::cSTEER_TIME * 60) + 5);
  EXPECT_NE(clTutorial::instance->activeStage, 0);
  EXPECT_TRUE(RaceFrame::racing()) << "the race never waits for a card";

  // The race is lost on purpose: finishing the first race clears the flag, winning it is not
  // required.
  ASSERT_TRUE(f.finish(false));
  EXPECT_FALSE(profile->mGetTutorial());
  clProfileManagerDefs::clData saved;
  // The file itself is decoded, because the getter above would also be satisfied by a change that
  // was never written out.
  const auto bytes = engine::files::readBytes(f.s.game.savedFile("profiles.dat")).value();
  ASSERT_TRUE(clProfileManager::mDecode(bytes, saved, nullptr));
  EXPECT_FALSE(saved.pTutorial) << "cleared and saved with the race's end";

  f.tap(KeyCode::Return);
  ASSERT_TRUE(f.s.stepUntil(FirstScene::menuUp, 300));
  ASSERT_TRUE(f.startRace()) << "the second race starts without the tutorial menu";
  EXPECT_EQ(clGameData::pGame.pMode, clGameData::enGameMode::Normal);
  f.s.step();
  // The tutorial object still exists in a normal race; -1 means that none of its stages is active.
  EXPECT_EQ(clTutorial::instance->activeStage, -1);
}

// A player's build has no developer console; a developer's run (--dev) opens it on F1.
TEST_F(RaceFrame, TheConsoleOpensOnlyInADevelopersRun) {
  tap(KeyCode::F1);
  ASSERT_TRUE(settle());
  EXPECT_EQ(shown(), clMenuManager::SUB_IDX_MAIN_MENU);
  // The switch is set while the game runs and the same key is tried again, so it has to be looked
  // up after start-up.
  engine::launch::set("dev", "1");
  tap(KeyCode::F1);
  ASSERT_TRUE(settle());
  EXPECT_EQ(shown(), 8) << "the console's place in the menu manager's list";
}

// Side by side, the two racers' place labels slide apart until they no longer cover each other.
TEST_F(RaceFrame, RankLabelsKeepApartWhenTheRacersAreClose) {
  ASSERT_TRUE(startRace());
  clEnemy* rival = race()->pEnemies[0].get();
  ASSERT_TRUE(rival && rival->pRank.pTransform && race()->pPlayer->pRank.pTransform);
  engine::Camera* cam = clGameRefs::pMainCamera->pObject->getComponent<engine::Camera>();
  // The gap is measured in viewport units, where 1 is the full width of the picture, so it does
  // not depend on the window's size.
  auto gap = [&] {
    const float a = cam->worldToViewportPoint(race()->pPlayer->pRank.pTransform->position()).x;
    const float b = cam->worldToViewportPoint(rival->pRank.pTransform->position()).x;
    return std::fabs(a - b);
  };
  for (int i = 0; i < 40; ++i) {  // the rival right beside the player, frame after frame
    // Both racers move during a step, so the rival is put back beside the player before each one.
    // The labels need a run of such frames because they slide apart gradually.
    rival->object().transform().setPosition(race()->pPlayer->object().transform().position());
    s.step();
  }
  // A tenth of the minimum gap is allowed as tolerance, as the labels may still be settling when
  // they are measured.
  EXPECT_GT(gap(), clRacerLook::cRANK_MIN_GAP * 0.9f);
}
