/*
 * Checks the static state of clGameData: what a reset clears, refills and keeps, how the headless
 * start leaves the locale, and how racers are ranked and given a result. The fixture starts a
 * headless game and registers a profile manager, from which the reset takes the stage numbers.
 * Since the state is static and outlives a single test, each test first dirties, resets or clears
 * the parts it judges. The last test goes without the fixture to cover a reset with no profile
 * manager.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clProfileManager.h"
#include "support/HeadlessGame.h"

namespace {
struct GameDataTest : ::testing::Test {
  testing_support::HeadlessGame game;
  clProfileManager* profile = nullptr;
  // A fatal assertion here makes googletest skip the test body, so tests can use profile without
  // checking it.
  void SetUp() override {
    auto o = game.instantiate("Managers/ProfileManager");
    ASSERT_TRUE(o);
    profile = o->getComponent<clProfileManager>();
    ASSERT_NE(profile, nullptr);
    // mReset finds the profile through this global reference, so it must be set before the first
    // reset.
    clGameRefs::pProfileManager = profile;
  }
};
}  // namespace

TEST_F(GameDataTest, ResetGivesFreshRacersAndTheProfileStage) {
  // A previous race left its traces behind.
  clGameData::pRacers[0].pRank = 2;
  clGameData::pRacers[1].pReachGoal = true;
  clGameData::pRacers[1].pResult = clGameData::enRaceResult::Won;
  clGameData::pCheckpoints.assign(3, {});
  clGameData::pProperties = {50, 3};
  clGameData::pStage.pNumber = 9;
  clGameData::pStage.pProgress = 0.7f;
  clGameData::pLastGame = {false, 4};
  clGameData::pPlayer.pSpeed = 3;
  clGameData::pEnemy.pPosition = {1, 2, 3};
  // The index 4 and display number 12 differ from each other and from the stale stage 9 above, so
  // a reset that kept the old stage or swapped the two would show.
  profile->mSetStageNumberIndex(4);
  profile->mSetStageNumberDisplay(12);

  engine::LogCapture log;
  clGameData::mReset();
  EXPECT_TRUE(log.contains("clGameData.Reset"));

  const auto& you = clGameData::pRacers[0];
  const auto& rival = clGameData::pRacers[1];
  EXPECT_EQ(you.pID, 0);
  EXPECT_EQ(you.pName, "you");
  EXPECT_EQ(you.pCountry, 0);
  EXPECT_EQ(rival.pID, 1);
  // The rival is drawn at random, so only membership in the name list and a country from 0 to 31
  // can be checked.
  EXPECT_NE(std::find(clGameData::cRACER_NAMES.begin(), clGameData::cRACER_NAMES.end(), rival.pName),
            clGameData::cRACER_NAMES.end());
  EXPECT_GE(rival.pCountry, 0);
  EXPECT_LT(rival.pCountry, 32);
  for (const auto& r : clGameData::pRacers) {
    EXPECT_EQ(r.pRank, 0);
    EXPECT_FALSE(r.pReachGoal);
    EXPECT_EQ(r.pResult, clGameData::enRaceResult::Null);
    EXPECT_EQ(r.pDistGoal, 0.0f);
  }
  EXPECT_TRUE(clGameData::pCheckpoints.empty());
  EXPECT_EQ(clGameData::pProperties.pScore, 0);
  EXPECT_EQ(clGameData::pProperties.pTokens, 0);
  EXPECT_EQ(clGameData::pGame.pMode, clGameData::enGameMode::Null);
  EXPECT_FALSE(clGameData::pGame.pRunning);
  EXPECT_EQ(clGameData::pGame.pSpeedRun, 1.0f);
  EXPECT_EQ(clGameData::pStage.pNumber, 4);
  EXPECT_EQ(clGameData::pStage.pDisplay, 12);
  EXPECT_EQ(clGameData::pStage.pProgress, 0.0f);
  EXPECT_EQ(clGameData::pPlayer.pSpeed, 0.0f);
  EXPECT_FALSE(clGameData::pPlayer.pTransform);
  EXPECT_EQ(clGameData::pEnemy.pPosition, engine::Vector3());
  // The last race's outcome survives a reset: the next rival choice still sees it.
  EXPECT_FALSE(clGameData::pLastGame.pWon);
  EXPECT_EQ(clGameData::pLastGame.pEnemyID, 4);
}

TEST_F(GameDataTest, RivalNamesAreDrawnFromTheWholeList) {
  std::vector<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    clGameData::mReset();
    seen.push_back(clGameData::pRacers[1].pName);
  }
  std::sort(seen.begin(), seen.end());
  // unique only drops neighbouring duplicates, hence the sort first; what remains is one entry per
  // different name.
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  // Forty draws may repeat names, so the bound is loose: more than 10 different ones.
  EXPECT_GT(seen.size(), 10u);
  EXPECT_EQ(clGameData::cRACER_NAMES.front(), "ScaryNinja");
  EXPECT_EQ(clGameData::cRACER_NAMES[52], "EnergyRunning");
  EXPECT_EQ(clGameData::cRACER_NAMES.back(), "Zingatech");
}

TEST_F(GameDataTest, InitiateHeadlessLeavesTheLocaleCodesEmpty) {
  clGameData::pLocalization.pLanguageIdx = 3;
  engine::LogCapture log;
  clGameData::mInitiate();
  EXPECT_TRUE(clGameData::pLastGame.pWon);
  EXPECT_EQ(clGameData::pLastGame.pEnemyID, 0);
  EXPECT_FALSE(clGameData::pLocalization.pCountry.has_value());
  EXPECT_FALSE(clGameData::pLocalization.pLanguage.has_value());
  EXPECT_EQ(clGameData::pLocalization.pLanguageIdx, 0);
  // Both codes are empty, which leaves two spaces in a row after "Country:".
  EXPECT_TRUE(log.contains("Country:  Language: "));
}

TEST_F(GameDataTest, RankingAndArrival) {
  clGameData::mReset();
  clGameData::mSetRacerDistanceToGoal(0, 2, 307);
  clGameData::mSetRacerDistanceToGoal(1, 2, 307);
  clGameData::mCalculateRacersRank();
  EXPECT_EQ(clGameData::pRacers[0].pRank, 1);  // a tie keeps the player first
  EXPECT_EQ(clGameData::pRacers[1].pRank, 2);
  EXPECT_EQ(clGameData::pRacers[0].pCheckpointNodeID, 2);

  // The rival is now at node 3 with 100 to go against the player's node 2 with 307, so it takes
  // rank 1.
  clGameData::mSetRacerDistanceToGoal(1, 3, 100);
  clGameData::mCalculateRacersRank();
  EXPECT_EQ(clGameData::pRacers[1].pRank, 1);
  clGameData::mSetRacerReachGoal(1);  // the rival arrives first and wins
  EXPECT_EQ(clGameData::pRacers[1].pResult, clGameData::enRaceResult::Won);
  // With 50 to go against 100 the player takes rank 1 too; the arrived rival is not ranked again,
  // so both hold 1.
  clGameData::mSetRacerDistanceToGoal(0, 3, 50);
  clGameData::mCalculateRacersRank();
  EXPECT_EQ(clGameData::pRacers[0].pRank, 1);
  EXPECT_EQ(clGameData::pRacers[1].pRank, 1);  // arrived: keeps its rank
  clGameData::mSetRacerReachGoal(0);
  EXPECT_EQ(clGameData::pRacers[0].pResult, clGameData::enRaceResult::Lost);
  EXPECT_TRUE(clGameData::mHasRacerReachGoal(0));
  clGameData::mAddRacerTokens(0);
  EXPECT_EQ(clGameData::pRacers[0].pTokens, 1);
}

// Two racers reaching the goal in one frame: the earlier step wins, whichever racer the frame
// moved first; a racer's second arrival changes nothing.
TEST_F(GameDataTest, APhotoFinishInOneFrameGoesByTheSteps) {
  // In the first case racer 0 is reported first at 10.02, then racer 1 at 10.01 takes the win from
  // it. With equal times the first one reported keeps it.
  struct stCase {
    int pFirstCalled;
    float pFirstTime, pSecondTime;
    bool pFirstWins;
  } cases[] = {{0, 10.02f, 10.01f, false},
               {1, 10.02f, 10.01f, false},
               {0, 10.01f, 10.02f, true},
               {1, 10.01f, 10.01f, true},
               {0, -1, 10.0f, true}};
  for (const stCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.pFirstCalled) + " at " + std::to_string(c.pFirstTime));
    // Clears the arrivals of the previous case, since a racer that has already arrived ignores a
    // further call.
    clGameData::pRacers = {};
    const int second = 1 - c.pFirstCalled;
    clGameData::mSetRacerReachGoal(c.pFirstCalled, c.pFirstTime);
    clGameData::mSetRacerReachGoal(second, c.pSecondTime);
    const auto won = clGameData::enRaceResult::Won, lost = clGameData::enRaceResult::Lost;
    EXPECT_EQ(clGameData::pRacers[size_t(c.pFirstCalled)].pResult, c.pFirstWins ? won : lost);
    EXPECT_EQ(clGameData::pRacers[size_t(second)].pResult, c.pFirstWins ? lost : won);
    // Time 0 is earlier than both times in the first four cases, so it would turn a loser into the
    // winner if a second arrival counted.
    clGameData::mSetRacerReachGoal(second, 0.0f);
    EXPECT_EQ(clGameData::pRacers[size_t(second)].pResult, c.pFirstWins ? lost : won);
  }
}

// A plain TEST, because the fixture would register a profile manager. The stage falls from 6 to 0
// and the racers are still set up.
TEST(GameDataNoProfile, ResetWithoutAProfileSaysSoAndKeepsStageZero) {
  testing_support::HeadlessGame game;
  clGameData::pStage.pNumber = 6;
  engine::LogCapture log;
  clGameData::mReset();
  EXPECT_TRUE(log.contains("ERROR: clGameData.Reset without a profile manager"));
  EXPECT_EQ(clGameData::pStage.pNumber, 0);
  EXPECT_EQ(clGameData::pRacers[0].pName, "you");
}
