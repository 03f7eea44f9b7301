/*
 * Checks the rival paths' way from text to world positions. mParse turns text into paths of 2D
 * nodes, mBuildPathListIndex then fills the list of indices, and mGetLevelPath uses it to hand out
 * the nodes of one path. The list must be built after the paths are in pPath and before a path is
 * drawn. Several tests parse short literals straight into pPath, while the last one loads the
 * packed resources of each stage through mLoadLevelPath.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameData.h"
#include "src/core/clLevelManager.h"
#include "src/core/clPathManager.h"

using engine::Vector2;

TEST(clPathManagerTest, ResourceNamesHaveTwoDigitsAtLeast) {
  EXPECT_EQ(clPathManager::mGetPathResource(7), "Paths/Path_07");
  EXPECT_EQ(clPathManager::mGetPathResource(10), "Paths/Path_10");
  EXPECT_EQ(clPathManager::mGetPathResource(123), "Paths/Path_123");
}

TEST(clPathManagerTest, NumbersParseInEveryStyle) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  // Commas are dropped wherever they follow a digit, so "1,5" is 15 and not 1.5, but a leading
  // comma fails. Brackets or a trailing minus negate. A space may stand before the closing bracket
  // or the trailing minus, yet not after the opening bracket or a leading minus.
  const Case cases[] = {
      {"1.5", true, 1.5f},     {" -2 ", true, -2.0f}, {"1,5", true, 15.0f}, {"1,000.25", true, 1000.25f},
      {"(3.5)", true, -3.5f},  {"4-", true, -4.0f},   {"+7", true, 7.0f},   {"2e2", true, 200.0f},
      {"1.5E-1", true, 0.15f}, {".5", true, 0.5f},    {"5.", true, 5.0f},   {"abc", false, 0},
      {"", false, 0},          {"1.2.3", false, 0},   {",5", false, 0},     {"2e", false, 0},
      {"--1", false, 0},       {"1 2", false, 0},     {"4 -", true, -4.0f}, {"(3.5 )", true, -3.5f},
      {"( 3.5)", false, 0},    {"- 4", false, 0}};
  for (const Case& c : cases) {
    float v = -99;
    EXPECT_EQ(clPathManager::mParseFloat(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(clPathManagerTest, RecordsEndAtCarriageReturns) {
  engine::logging::setStderr(false);
  std::vector<clPathManager::stPath> paths;
  // Each record ends at \r, and the \n left at the start of the next one does no harm. A record
  // starting with '*' opens a path, even with text after it. "abc" still yields a node, with 0 for
  // x, and the blank record adds none.
  clPathManager::mParse("*\r\n1.5;-2\r\n1,5;2\r\nabc;2\r\n* second\r\n3;4\r\n\r\n5;6", paths);
  ASSERT_EQ(paths.size(), 2u);
  ASSERT_EQ(paths[0].pNodes.size(), 3u);
  EXPECT_EQ(paths[0].pNodes[0], Vector2(1.5f, -2));
  EXPECT_EQ(paths[0].pNodes[1], Vector2(15, 2));
  EXPECT_EQ(paths[0].pNodes[2], Vector2(0, 2));
  ASSERT_EQ(paths[1].pNodes.size(), 1u) << "the last line has no carriage return and is lost";
  EXPECT_EQ(paths[1].pNodes[0], Vector2(3, 4));

  paths.clear();
  clPathManager::mParse("*\n1;2\n3;4\n", paths);
  EXPECT_TRUE(paths.empty()) << "line feeds alone make no records";

  // The capture must exist before mParse runs, or the two skip messages would be missed.
  engine::LogCapture log;
  paths.clear();
  clPathManager::mParse("1;2\r*\r7\r8;9\r", paths);
  ASSERT_EQ(paths.size(), 1u);
  ASSERT_EQ(paths[0].pNodes.size(), 1u);
  EXPECT_EQ(paths[0].pNodes[0], Vector2(8, 9));
  EXPECT_TRUE(log.containsText("skipped the record '1;2' (before the first '*')"));
  EXPECT_TRUE(log.containsText("skipped the record '7' (no ';')"));
}

TEST(clPathManagerTest, ChoosesEachPathWithEqualChance) {
  engine::Scene scene;
  clPathManager* pm = scene.createObject("Paths")->addComponent<clPathManager>();
  // The two paths differ in length, two nodes against one, so the node count alone tells which was
  // drawn.
  clPathManager::mParse("*\r1;2\r3;4\r*\r5;6\r", pm->pPath);
  pm->mBuildPathListIndex();
  ASSERT_EQ(pm->pPathIndexList.size(), 2u);
  EXPECT_NE(pm->pPathIndexList[0], pm->pPathIndexList[1]);
  int first = 0;
  engine::random::seed(3);
  for (int i = 0; i < 2000; ++i) {
    std::vector<engine::Vector3> nodes;
    pm->mGetLevelPath(nodes);
    if (nodes.size() == 2) {
      ++first;
      // A file node (x, y) becomes (x, 0, y) in the world: 3;4 gives (3, 0, 4).
      EXPECT_EQ(nodes[1], engine::Vector3(3, 0, 4));
    } else {
      ASSERT_EQ(nodes.size(), 1u);
      EXPECT_EQ(nodes[0], engine::Vector3(5, 0, 6));
    }
  }
  // For 2000 fair draws the spread is about 22, so 120 leaves more than five times that, and the
  // fixed seed makes the count repeatable.
  EXPECT_NEAR(first, 1000, 120);
  pm->mReset();
  EXPECT_TRUE(pm->pPath.empty());
}

// A seeded run (--seed N) draws from a clock that repeats the seed: the first race's path still
// changes with the seed.
TEST(clPathManagerTest, TheSeedVariesTheFirstRacesPath) {
  engine::Scene scene;
  clPathManager* pm = scene.createObject("Paths")->addComponent<clPathManager>();
  clPathManager::mParse("*\r1;2\r3;4\r*\r5;6\r", pm->pPath);
  int first = 0;
  constexpr int kSeeds = 40;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    // Clock and generator are both set before the index list is built, so that whatever the build
    // and the draw take from them depends on this seed.
    engine::ManualClock clock(seed);
    engine::setClock(&clock);
    engine::random::seed(seed);
    pm->mBuildPathListIndex();
    std::vector<engine::Vector3> nodes;
    pm->mGetLevelPath(nodes);
    first += nodes.size() == 2;
  }
  // The installed pointer refers to a clock local to the loop, so it must not stay in use.
  engine::setClock(nullptr);
  // With 40 seeds the first path must come up 11 to 29 times.
  EXPECT_GT(first, kSeeds / 4);
  EXPECT_LT(first, kSeeds * 3 / 4);
}

// Every packed stage has rival paths the rival can race: at least two, each starting ahead of
// the rival's start and finishing (at the file's second node) past the goal.
TEST(clPathManagerTest, EveryStageHasRacablePaths) {
  engine::resources::setRoots({QUORVANE_GENERATED_RESOURCES, QUORVANE_SOURCE_RESOURCES});
  engine::Scene scene;
  clLevelManager* lm = scene.createObject("LevelManager")->addComponent<clLevelManager>();
  ASSERT_TRUE(lm->pLevelDefs);
  clPathManager* pm = scene.createObject("Paths")->addComponent<clPathManager>();
  for (int stage = 0; stage < int(lm->pLevelDefs->pPattern.size()); ++stage) {
    // Emptying pPath first makes the count below that of this stage alone.
    pm->mReset();
    // mLoadLevelPath takes no argument; the stage is passed through this shared number, so it has
    // to be set first.
    clGameData::pStage.pNumber = stage;
    pm->mLoadLevelPath();
    ASSERT_GE(pm->pPath.size(), 2u) << stage;
    for (const auto& p : pm->pPath) {
      ASSERT_GE(p.pNodes.size(), 2u);
      // The file's y is the world's z, and the race runs towards negative values.
      EXPECT_LT(p.pNodes[0].y, -5.0f);
      EXPECT_LE(p.pNodes[1].y, -200.0f) << "the rival's race ends at the file's second node";
    }
  }
}
