// The steering bot's choice of line, and the race tally of --races N.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/scene/Scene.h"
#include "src/race/clRaceBot.h"
#include "src/race/clRaceTally.h"

using engine::Vector3;
using K = clRaceBot::stSeen::enKind;

namespace {
clRaceBot::stSeen rock(float x, float z, float r = 1.3f) { return {K::Solid, {x, 0, z}, r, {}}; }
clRaceBot::stSeen thing(K kind, float x, float z) { return {kind, {x, 0, z}, 0.6f, {}}; }

// Where a racer at aFrom going along aHeading is when it has come aDown units down the course.
float xAfter(Vector3 aFrom, float aHeading, float aDown) {
  return aFrom.x - std::tan(aHeading * 3.14159265f / 180.0f) * aDown;
}
}  // namespace

TEST(RaceBot, ChoosesALineThroughWhatItSees) {
  const Vector3 far{0, 0, 500};  // a rival out of the way
  struct Case {
    const char* what;
    Vector3 from;
    float heading;
    std::vector<clRaceBot::stSeen> seen;
    Vector3 rival;
    std::function<bool(float)> good;
  } cases[] = {
      {"open water: straight on", {0, 0, 0}, 0, {}, far, [](float h) { return std::fabs(h) < 1; }},
      {"a rock dead ahead: any side, but clear of it",
       {0, 0, 0},
       0,
       {rock(0, -10)},
       far,
       [](float h) {
         return std::fabs(xAfter({0, 0, 0}, h, 10)) > 1.3f + 1.0f;
       }},
      {"a rock a little to the left: pass it on the right",
       {0, 0, 0},
       0,
       {rock(-1, -9)},
       far,
       [](float h) { return h < 0; }},
      {"a boost off to the right in open water: go for it",
       {0, 0, 0},
       0,
       {thing(K::Boost, 5, -12)},
       far,
       [](float h) { return h < -10; }},
      {"a coin beside a rock: the coin is not worth the bump",
       {0, 0, 0},
       0,
       {rock(0, -8), thing(K::Coin, 0, -6.5f)},
       far,
       [](float h) {
         return std::fabs(xAfter({0, 0, 0}, h, 8)) > 2.0f;
       }},
      {"a wall of rocks with a gap on the right: through the gap",
       {0, 0, 0},
       0,
       {rock(-9, -14), rock(-6, -14), rock(-3, -14), rock(0, -14), rock(3, -14), rock(9, -14)},
       far,
       [](float h) { return h < 0; }},
      {"heading into the right bank: turn back", {10, 0, 0}, -45, {}, far, [](float h) { return h >= 0; }},
  };
  for (const Case& c : cases) {
    clRaceBot::stSelf self;
    self.pPosition = c.from;
    self.pHeading = c.heading;
    float h = clRaceBot::mChooseHeading(self, c.seen, c.rival, {});
    EXPECT_TRUE(c.good(h)) << c.what << ": heading " << h;
    EXPECT_LE(std::fabs(h), clRaceBot::cMAX_HEADING) << c.what;
  }
}

TEST(RaceBot, OvertakesASlowerRivalBesideIt) {
  // The rival 6 units ahead going 5 units/s slower: caught up a little over a second from now.
  clRaceBot::stSelf self;
  float h = clRaceBot::mChooseHeading(self, {}, {0, 0, -6}, {0, 0, -5});
  EXPECT_GT(std::fabs(h), 1) << "does not bump into its back";
  EXPECT_EQ(clRaceBot::mChooseHeading(self, {}, {0, 0, -6}, {0, 0, -10}), 0)
      << "one going as fast is no bother";
}

TEST(RaceBot, ReadsAMovingHazardWhereItWillBe) {
  // A flamingo crossing from the left will stand in the middle when the racer gets there: the
  // bot does not take the gap it is walking into.
  clRaceBot::stSelf self;
  std::vector<clRaceBot::stSeen> seen = {{K::Solid, {-6, 0, -12}, 1.0f, {6, 0, 0}},  // 1.2 s away
                                         rock(6, -12, 2.5f)};
  float h = clRaceBot::mChooseHeading(self, seen, {0, 0, 500}, {});
  EXPECT_GT(h, 0) << "passes behind the flamingo, on the left";
}

TEST(RaceTally, CountsWinsPerStageAndEndsAfterTheLastRace) {
  engine::Scene scene;
  scene.makeCurrent();
  auto* tally = scene.createObject("Race")->addComponent<clRaceTally>();
  tally->pRaceLimit = 3;
  tally->mRecord(1, true, 20.0f);
  tally->mRecord(2, false, 23.0f);
  EXPECT_FALSE(scene.quitRequested());
  tally->mRecord(1, true, 21.0f);
  EXPECT_TRUE(scene.quitRequested());
  EXPECT_EQ(tally->mSummary(),
            "races: 3, wins: 2 (67%), mean race time: 21.33 s, longest 23.00 s\n"
            "stage 1: 2 of 2 won (100%), mean race time 20.50 s, longest 21.00 s\n"
            "stage 2: 0 of 1 won (0%), mean race time 23.00 s, longest 23.00 s");
}
