// The standings report both racers make every frame: node crossing, the distance to the goal.
#include <gtest/gtest.h>

#include "src/core/clGameData.h"
#include "src/race/clRacerLook.h"
#include "src/race/clRacerParts.h"

using engine::Vector3;

class StandingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clGameData::pRacers = {};
    clGameData::pCheckpoints.clear();
  }
  void TearDown() override { SetUp(); }
  // Five nodes across the river at z -20, -40, ..., -100, points at x -6, 0, 6, rule 1 (z).
  static void fiveNodes() {
    for (int n = 0; n < 5; ++n) {
      clGameData::pCheckpoints.emplace_back();
      for (float x : {-6.0f, 0.0f, 6.0f})
        clGameData::pCheckpoints.back().push_back({{x, 0, -20.0f * float(n + 1)}, 1});
    }
  }
};

TEST_F(StandingsTest, DistanceIsTheNearestPointOfTheNodePlusAHundredPerNodeAhead) {
  fiveNodes();
  int node = 2;
  float d = 0;
  clRacerParts::mReportPosition(0, {0, 1.5f, -53}, node, d, false);  // 7 before node 2's middle point
  EXPECT_EQ(node, 2);
  EXPECT_NEAR(d, 7 + 100 * 3, 1e-4);
  EXPECT_EQ(clGameData::pRacers[0].pDistGoal, d);
  EXPECT_EQ(clGameData::pRacers[0].pCheckpointNodeID, 2);
  EXPECT_EQ(clGameData::pRacers[0].pPosition, Vector3(0, 0, -53));  // the ground position
}

TEST_F(StandingsTest, AtMostOneNodeIsPassedPerReportAndTheLastNodeHolds) {
  fiveNodes();
  int node = 0;
  float d = 0;
  clRacerParts::mReportPosition(1, {0, 0, -150}, node, d, false);  // beyond every node
  EXPECT_EQ(node, 1);
  for (int i = 0; i < 10; ++i) clRacerParts::mReportPosition(1, {0, 0, -150}, node, d, false);
  EXPECT_EQ(node, 4);
  EXPECT_NEAR(d, 50 + 100, 1e-4);
}

TEST_F(StandingsTest, CrossingRulesByAxis) {
  struct Case {
    int rule;
    Vector3 p;
    bool crossed;
  } cases[] = {{1, {0, 0, -11}, true},   {1, {0, 0, -9}, false},  {2, {1, 0, 0}, true},
               {2, {-1, 0, -30}, false}, {3, {1, 0, -11}, true},  {3, {1, 0, -9}, false},
               {3, {-1, 0, -11}, false}, {0, {9, 0, -99}, false}, {4, {9, 0, -99}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(clRacerParts::mCrossed(c.rule, c.p, {0, 0, -10}), c.crossed)
        << c.rule << " " << c.p.x << "," << c.p.z;
}

TEST_F(StandingsTest, WithoutNodesOnlyThePositionIsKept) {
  int node = 0;
  float d = 0;
  clRacerParts::mReportPosition(0, {3, 1, -80}, node, d, false);
  EXPECT_EQ(clGameData::pRacers[0].pPosition, Vector3(3, 0, -80));
  EXPECT_EQ(node, 0);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(clGameData::pRacers[0].pDistGoal, 0);
}

TEST_F(StandingsTest, ARacerAtTheGoalStopsMeasuringWhenAskedTo) {
  fiveNodes();
  int node = 4;
  float d = 0;
  clRacerParts::mReportPosition(1, {0, 0, -95}, node, d, true);
  clGameData::mSetRacerReachGoal(1);
  clRacerParts::mReportPosition(1, {0, 0, -60}, node, d, true);
  EXPECT_NEAR(clGameData::pRacers[1].pDistGoal, 105, 1e-4);  // frozen
  EXPECT_EQ(clGameData::pRacers[1].pPosition, Vector3(0, 0, -60));
}

TEST_F(StandingsTest, AnEmptyNodeLeftByTheLevelCannotBeCrossed) {
  clGameData::pCheckpoints.resize(2);
  clGameData::pCheckpoints[1].push_back({{0, 0, -40}, 1});
  int node = 0;
  float d = 0;
  clRacerParts::mReportPosition(0, {0, 0, -100}, node, d, false);
  EXPECT_EQ(node, 0);
  EXPECT_GT(d, 3e38f);
}

// The standings freeze an arrived racer's rank, so a rival that led at its arrival and a player
// that leads the field afterwards both keep rank 1; the labels show the finishing order.
TEST_F(StandingsTest, LabelsShowTheFinishingOrderOnceBothHaveArrived) {
  auto& player = clGameData::pRacers[0];
  auto& rival = clGameData::pRacers[1];
  player.pID = 0;
  rival.pID = 1;
  player.pDistGoal = 150;
  rival.pDistGoal = 120;
  clGameData::mCalculateRacersRank();
  EXPECT_EQ(clRacerLook::mShownPlace(rival), 1);
  EXPECT_EQ(clRacerLook::mShownPlace(player), 2);
  clGameData::mSetRacerReachGoal(1);  // the rival crosses first, at rank 1
  player.pDistGoal = 100;             // its frozen distance is now the larger
  clGameData::mCalculateRacersRank();
  clGameData::mSetRacerReachGoal(0);
  ASSERT_EQ(player.pRank, 1);
  ASSERT_EQ(rival.pRank, 1);
  EXPECT_EQ(clRacerLook::mShownPlace(rival), 1);
  EXPECT_EQ(clRacerLook::mShownPlace(player), 2);
}
