// Ghosts in whole races of the race scene "Scenes/Race", headless with the steering bot: a race
// is recorded, the game starts again on the same data folder, and the next race on that stage
// shows the ghost where the racer was at each moment of the first.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "src/core/clGameData.h"
#include "src/race/clEngine.h"
#include "src/race/clGhostBook.h"
#include "src/race/clGhostRace.h"
#include "src/race/clPlayer.h"
#include "src/race/clRaceScene.h"
#include "support/HeadlessGame.h"

namespace {

constexpr int kRaceFrames = 60 * 60;

// One run of the game: the race scene on stage 1 with the bot, on its own data folder.
class GhostGame {
 public:
  explicit GhostGame(uint64_t aClock) : clock_(aClock) {
    engine::logging::setStderr(false);
    engine::setClock(&clock_);
    engine::launch::clear();
    engine::launch::set("stage", "1");
    engine::launch::set("autoplay", "1");
  }
  ~GhostGame() {
    root_ = {};
    engine::launch::clear();
    engine::setClock(nullptr);
    engine::logging::setStderr(true);
  }
  void start() {
    game_.headlessRendering();
    game_.input();
    engine::installPhysics(game_.scene());
    root_ = game_.instantiate("Scenes/Race");
    ASSERT_TRUE(root_);
    race_ = root_->getComponentInChildren<clRaceScene>();
    ASSERT_NE(race_, nullptr);
  }
  void step() {
    clock_.advance(testing_support::HeadlessGame::kStep);
    game_.step();
  }
  clEngine* engine() const { return race_->mGetEngine(); }
  clGhostRace* ghosts() const { return engine() ? engine()->getComponent<clGhostRace>() : nullptr; }
  clPlayer* player() const { return engine() ? engine()->pPlayer.get() : nullptr; }
  bool finished() const { return !race_->pRecords.empty(); }
  const clRaceScene::stRaceRecord& mRecord() const { return race_->pRecords.front(); }
  testing_support::HeadlessGame& game() { return game_; }

 private:
  engine::ManualClock clock_;
  testing_support::HeadlessGame game_;
  engine::Ref<engine::SceneObject> root_;
  clRaceScene* race_ = nullptr;
};

struct TracePoint {
  float pTime;
  engine::Vector3 pPosition;
};

}  // namespace

TEST(GhostRace, TheNextRaceOnAStageShowsTheGhostWhereTheRacerWasAtEachMoment) {
  std::vector<TracePoint> trace;
  std::vector<uint8_t> saved;
  {
    GhostGame first(1000);
    ASSERT_NO_FATAL_FAILURE(first.start());
    for (int f = 0; f < kRaceFrames && !first.finished(); ++f) {
      first.step();
      clGhostRace* g = first.ghosts();
      if (g && g->pPrgCtrl == clGhostRace::enPrgCtrl::Race && first.player())
        trace.push_back({g->pTime, first.player()->pReal.pTransform->position()});
      EXPECT_FALSE(g && g->pGhost && g->pGhost->object().activeSelf()) << "no ghost before a best";
    }
    ASSERT_TRUE(first.finished());
    ASSERT_TRUE(clGameData::pGame.pEndState == clGameData::enGameEnd::Victory) << "the bot wins stage 1";
    auto bytes = engine::files::readBytes(first.game().savedFile(clGhostBook::cFILE_NAME));
    ASSERT_TRUE(bytes) << "the victory is kept in the ghosts file";
    saved = *bytes;
    EXPECT_TRUE(clGhostRace::mLastResult().pNewBest);
    EXPECT_EQ(clGhostRace::mLastResult().pLink.rfind("https://quorvane.org/play/#challenge=", 0), 0u);
  }
  ASSERT_GT(trace.size(), 600u);

  // The game again, from its files: another rival speed, the same bot.
  GhostGame second(5000);
  ASSERT_TRUE(engine::files::writeAtomic(second.game().savedFile(clGhostBook::cFILE_NAME), saved));
  ASSERT_NO_FATAL_FAILURE(second.start());
  size_t compared = 0;
  float worst = 0;
  for (int f = 0; f < kRaceFrames && !second.finished(); ++f) {
    second.step();
    clGhostRace* g = second.ghosts();
    if (!g || g->pPrgCtrl != clGhostRace::enPrgCtrl::Race) continue;
    ASSERT_TRUE(g->pGhost) << "the stage's best races as a ghost";
    ASSERT_TRUE(g->pGhost->object().activeInHierarchy());
    // The trace point at the same race time (both runs step 1/60 s from the start).
    auto at = std::lower_bound(trace.begin(), trace.end(), g->pTime - 1e-4f,
                               [](const TracePoint& p, float t) { return p.pTime < t; });
    if (at == trace.end()) continue;
    ASSERT_NEAR(at->pTime, g->pTime, 1e-3f);
    const float off = engine::Vector3::distance(g->pGhost->transform().position(), at->pPosition);
    worst = std::max(worst, off);
    ++compared;
  }
  ASSERT_TRUE(second.finished());
  EXPECT_GT(compared, trace.size() * 9 / 10);
  EXPECT_LT(worst, 0.15f) << "the ghost keeps within a few centimetres of the recorded run";
  EXPECT_EQ(clGhostRace::mLastResult().pGhost, clGhostRace::enGhost::Best);
  EXPECT_EQ(clGhostRace::mGhostRaces(), 1);
}

namespace {
// A race on stage 1 of a game whose data folder holds aGhosts (none when empty); its record, and
// whether a ghost was seen in it.
clRaceScene::stRaceRecord raceWith(const std::vector<uint8_t>& aGhosts, bool aShow, bool& aSawGhost,
                                   std::vector<uint8_t>* aSaved = nullptr) {
  GhostGame run(5000);
  if (!aGhosts.empty()) {
    EXPECT_TRUE(engine::files::writeAtomic(run.game().savedFile(clGhostBook::cFILE_NAME), aGhosts));
  }
  if (!aShow) clGhostBook::mGet().mSetShowGhosts(false);
  run.start();
  aSawGhost = false;
  for (int f = 0; f < kRaceFrames && !run.finished(); ++f) {
    run.step();
    clGhostRace* g = run.ghosts();
    if (g && g->pGhost && g->pGhost->object().activeInHierarchy()) {
      aSawGhost = true;
      EXPECT_TRUE(g->pGhost->object().getComponentsInChildren<engine::Collider>(true).empty())
          << "the ghost has nothing to touch with";
    }
  }
  EXPECT_TRUE(run.finished());
  if (aSaved)
    *aSaved = engine::files::readBytes(run.game().savedFile(clGhostBook::cFILE_NAME))
                  .value_or(std::vector<uint8_t>{});
  return run.finished() ? run.mRecord() : clRaceScene::stRaceRecord{};
}
}  // namespace

TEST(GhostRace, TheGhostChangesNothingInTheRaceAndTheSwitchHidesIt) {
  bool saw = false;
  std::vector<uint8_t> ghosts;
  // The same race (the same clock, rival and bot) without and with the ghost of the first.
  const clRaceScene::stRaceRecord plain = raceWith({}, true, saw, &ghosts);
  ASSERT_FALSE(ghosts.empty()) << "the first race is kept as the stage's best";
  EXPECT_FALSE(saw);
  const clRaceScene::stRaceRecord withGhost = raceWith(ghosts, true, saw);
  EXPECT_TRUE(saw);
  EXPECT_EQ(withGhost.pWon, plain.pWon);
  EXPECT_EQ(withGhost.pTime, plain.pTime);
  EXPECT_EQ(withGhost.pScore, plain.pScore);
  EXPECT_EQ(withGhost.pEnemyKind, plain.pEnemyKind);
  EXPECT_EQ(withGhost.pEnemyMaxSpeed, plain.pEnemyMaxSpeed);
  // Switched off in the options: no ghost.
  raceWith(ghosts, false, saw);
  EXPECT_FALSE(saw);
}
