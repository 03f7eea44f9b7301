// Whole races in the race scene "Scenes/Race", headless: one played with scripted mouse drags
// from the start to the outcome, and one played by the steering bot.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Clock.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "src/core/clGameData.h"
#include "src/race/clEngine.h"
#include "src/race/clPlayer.h"
#include "src/race/clRaceBot.h"
#include "src/race/clRaceScene.h"
#include "support/HeadlessGame.h"

namespace {

// Unplugs the bot's hand: drops every queued event before the next frame can read it.
struct InjectorUnplugged : engine::Component {
  void onLateUpdate() override { engine::InputInjector::clear(); }
};

class RaceRun : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::logging::setStderr(false);
    engine::setClock(&clock_);  // the rival is drawn from the clock: the same race every run
    engine::launch::clear();
    engine::launch::set("stage", "1");
  }
  void TearDown() override {
    root_ = {};
    engine::launch::clear();
    engine::setClock(nullptr);
    engine::logging::setStderr(true);
  }
  // The race scene of a headless game with physics and a scripted mouse.
  void start(bool aAutoplay) {
    if (aAutoplay) engine::launch::set("autoplay", "1");
    game_.headlessRendering();
    game_.input();
    engine::installPhysics(game_.scene());
    root_ = game_.instantiate("Scenes/Race");
    ASSERT_TRUE(root_);
    race_ = root_->getComponentInChildren<clRaceScene>();
    ASSERT_NE(race_, nullptr);
  }
  clEngine* engine() const { return race_->mGetEngine(); }
  clPlayer* player() const { return engine() ? engine()->pPlayer.get() : nullptr; }
  float heading() const { return player()->pAngles.pReal.y; }
  void step(int aFrames = 1) {
    for (int i = 0; i < aFrames; ++i) {
      clock_.advance(testing_support::HeadlessGame::kStep);
      game_.step();
    }
  }
  // Steps until aDone holds or aMaxFrames have passed; whether it held.
  template <class F>
  bool stepUntil(F aDone, int aMaxFrames) {
    for (int i = 0; i < aMaxFrames; ++i) {
      if (aDone()) return true;
      step();
    }
    return aDone();
  }
  bool racing() const { return engine() && engine()->pPrgCtrl == clEngine::enPrgCtrl::Process; }

  engine::ManualClock clock_{1000};
  testing_support::HeadlessGame game_;
  engine::Ref<engine::SceneObject> root_;
  clRaceScene* race_ = nullptr;
};

constexpr int kRaceFrames = 60 * 60;  // a minute is far more than any race takes

}  // namespace

TEST_F(RaceRun, AScriptedRaceRunsFromTheStartToItsOutcome) {
  ASSERT_NO_FATAL_FAILURE(start(false));
  ASSERT_TRUE(stepUntil([&] { return racing(); }, 600)) << "the race never started";
  ASSERT_NE(player(), nullptr);

  step(120);  // up to cruising speed
  // A drag of 60 pixels to the right, in the lower part of the screen: through the menu camera
  // (half height 5 over 768 pixels) that is 0.78 world units, 39 degrees to the right.
  const float w = float(engine::Input::screenWidth()), h = float(engine::Input::screenHeight());
  const int f = game_.frame() + 1;
  game_.input()
      .mouseDown(f, {w / 2, h / 4})
      .dragMouse(f + 1, f + 10, {w / 2, h / 4}, {w / 2 + 60, h / 4})
      .mouseUp(f + 40);
  step(20);
  EXPECT_NEAR(heading(), -60 * (10.0f / h) * 50, 0.05f);
  const float x0 = player()->pReal.pTransform->position().x;
  step(40);  // let go: the heading stays, the racer drifts to +x
  EXPECT_NEAR(heading(), -39.06f, 0.05f);
  EXPECT_GT(player()->pReal.pTransform->position().x, x0 + 3);

  // Back to straight on with a drag the other way, then no more input until the end.
  const int g = game_.frame() + 1;
  game_.input()
      .mouseDown(g, {w / 2, h / 4})
      .dragMouse(g + 1, g + 5, {w / 2, h / 4}, {w / 2 - 60, h / 4})
      .mouseUp(g + 8);
  step(10);
  EXPECT_NEAR(heading(), 0, 0.05f);

  ASSERT_TRUE(stepUntil([&] { return !race_->pRecords.empty(); }, kRaceFrames)) << "the race never ended";
  const clRaceScene::stRaceRecord& r = race_->pRecords.front();
  EXPECT_EQ(r.pStage, 1);
  EXPECT_EQ(r.pWon, clGameData::pRacers[0].pResult == clGameData::enRaceResult::Won);
  EXPECT_GT(r.pTime, 15.0f);  // 200 units at 10 per second, less the boosts
  EXPECT_LT(r.pTime, 40.0f);
  EXPECT_EQ(clGameData::pGame.pEndState,
            r.pWon ? clGameData::enGameEnd::Victory : clGameData::enGameEnd::Defeat);
  EXPECT_FLOAT_EQ(clGameData::pStage.pProgress, 1.0f);
}

TEST_F(RaceRun, TheBotFinishesAnEarlyRaceAndWins) {
  ASSERT_NO_FATAL_FAILURE(start(true));
  step();  // the scene sets itself up on its first frame
  auto* bot = race_->getComponent<clRaceBot>();
  ASSERT_NE(bot, nullptr) << "--autoplay adds the bot to the race scene";
  bool pressed = false, turned = false;
  ASSERT_TRUE(stepUntil(
      [&] {
        pressed = pressed || engine::Input::getMouseButton(0);
        turned = turned || (player() && std::fabs(heading()) > 5);
        return !race_->pRecords.empty();
      },
      kRaceFrames))
      << "the bot never finished";
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(turned);
  EXPECT_GT(bot->pLooks, 100);
  EXPECT_EQ(race_->pRecords.front().pStage, 1);
  EXPECT_TRUE(race_->pRecords.front().pWon) << "the bot wins the first stage";
  step(2);
  EXPECT_FALSE(engine::Input::getMouseButton(0)) << "the bot lets go once the race is over";
}

// The soft lock that was: one short drag to the right, then hands off. The racer drifts into the
// right bank, slides along it with its heading easing down the river, and paddles on to the goal
// on its own.
TEST_F(RaceRun, AfterOneShortDragAndReleaseTheRacerReachesTheGoalOnItsOwn) {
  engine::launch::set("bot", "drift");
  engine::launch::set("stage", "2");
  ASSERT_NO_FATAL_FAILURE(start(true));
  step();
  ASSERT_NE(race_->getComponent<clRaceBot>(), nullptr);
  int presses = 0;
  bool down = false, turned = false;
  ASSERT_TRUE(stepUntil(
      [&] {
        const bool now = engine::Input::getMouseButton(0);
        presses += now && !down;
        down = now;
        turned = turned || (player() && heading() < -10);
        return !race_->pRecords.empty();
      },
      kRaceFrames));
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(turned) << "the drag turned the racer to the right";
  EXPECT_TRUE(clGameData::pRacers[clGameData::cPLAYER_RACER_ID].pReachGoal) << "it got to the goal";
  EXPECT_LT(race_->pRecords.front().pTime, 40.0f);
  EXPECT_NEAR(heading(), 0, 1.0f) << "the bank turned it down the river";
}

TEST_F(RaceRun, TheBotSteersOnlyThroughTheInputLayer) {
  ASSERT_NO_FATAL_FAILURE(start(true));
  race_->object().addComponent<InjectorUnplugged>();
  ASSERT_TRUE(stepUntil([&] { return racing(); }, 600));
  float widest = 0;
  for (int i = 0; i < 300; ++i) {
    step();
    widest = std::max(widest, std::fabs(heading()));
  }
  EXPECT_EQ(widest, 0.0f) << "with its events dropped the bot cannot turn the racer";
  EXPECT_GT(race_->getComponent<clRaceBot>()->pLooks, 40) << "it was looking and trying";
}
