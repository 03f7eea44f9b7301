// The same race at any frame rate: one seeded race of the race scene, played at 60 frames a
// second, at 20, and with uneven frames, with the same hand on the mouse (moving by the clock,
// not by the frames), must end the same way, with the player's and the rival's times at the
// goal a small fraction of a second apart.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Clock.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/race/clEngine.h"
#include "src/race/clRaceScene.h"
#include "support/HeadlessGame.h"

namespace {

struct stFinish {
  bool pEnded = false;
  bool pWon = false;
  float pPlayer = 0;  // seconds from go to each racer's goal; 0 if it never got there
  float pRival = 0;
};

// Where the mouse is held at each moment of the race (pixels right of the screen's middle), or
// nothing while it is lifted.
using Hand = std::function<std::optional<float>(float aRaceTime)>;

// Plays the first race of aStage, each frame aStep() seconds long, with aHand on the mouse.
stFinish raceOnce(int aStage, const Hand& aHand, const std::function<float()>& aStep) {
  engine::ManualClock clock{1000};
  stFinish f;
  {
    testing_support::HeadlessGame game;  // resets the process: the clock and launch options come after
    engine::setClock(&clock);            // the rival's draws come from the clock: the same rival every run
    engine::launch::set("stage", std::to_string(aStage));
    game.headlessRendering();
    game.input();
    engine::installPhysics(game.scene());
    engine::Ref<engine::SceneObject> root = game.instantiate("Scenes/Race");
    clRaceScene* race = root ? root->getComponentInChildren<clRaceScene>() : nullptr;
    if (!race) {
      ADD_FAILURE() << "no race scene";
      engine::setClock(nullptr);
      return f;
    }
    double go = -1;
    bool held = false;
    for (int frame = 0; frame < 60 * 90 && race->pRecords.empty(); ++frame) {
      const float dt = aStep();
      clock.advance(dt);
      game.scene().step(dt);
      clEngine* e = race->mGetEngine();
      const double now = engine::time().time;
      // The race starts in the frame that sees the engine racing; the racers move from the next.
      if (go < 0 && e && e->pPrgCtrl == clEngine::enPrgCtrl::Process) go = now;
      if (go < 0) continue;
      const std::optional<float> at = aHand(float(now - go));
      const float w = float(engine::Input::screenWidth()), h = float(engine::Input::screenHeight());
      if (at) engine::InputInjector::mouseMove({w * 0.5f + *at, h * 0.3f});
      if (bool(at) != held) engine::InputInjector::mouseButton(0, bool(at));
      held = bool(at);
      if (f.pPlayer == 0 && clGameData::pRacers[clGameData::cPLAYER_RACER_ID].pReachGoal)
        f.pPlayer = float(now - go);
      if (f.pRival == 0 && clGameData::pRacers[clGameData::cENEMY_RACER_ID].pReachGoal)
        f.pRival = float(now - go);
    }
    if (!race->pRecords.empty()) {
      f.pEnded = true;
      f.pWon = race->pRecords.front().pWon;
    }
  }
  engine::launch::clear();
  engine::setClock(nullptr);
  return f;
}

class RaceStep : public ::testing::Test {
 protected:
  void SetUp() override { engine::logging::setStderr(false); }
  void TearDown() override { engine::logging::setStderr(true); }
};

}  // namespace

TEST_F(RaceStep, TheSameRaceAtAnyFrameRate) {
  const Hand hands[] = {
      [](float) { return std::nullopt; },  // hands off: straight into rocks and banks, sliding along
      // Slow weaving from a second in: boosts, coins, rocks, and the rival alongside.
      [](float t) -> std::optional<float> {
        if (t < 1.0f) return std::nullopt;
        return 20.0f * std::sin(t * 0.9f);
      },
      // One drag to the right, held: along the right bank to the goal.
      [](float t) -> std::optional<float> {
        if (t < 1.0f || t > 1.5f) return std::nullopt;
        return 50.0f * (t - 1.0f) * 2.0f;
      },
  };
  constexpr float cTOLERANCE = 0.2f;  // seconds; a goal is seen a frame late at most
  // Races where every pickup is taken squarely: a coin grazed at the edge of its trigger may be
  // caught at one frame rate and missed at another (the course's contacts are seen once a
  // frame), and then the races go their own ways.
  const std::pair<int, size_t> cases[] = {{2, 1}, {2, 2}, {4, 0}};
  for (const auto& [stage, i] : cases) {
    SCOPED_TRACE("stage " + std::to_string(stage) + ", hand " + std::to_string(i));
    const stFinish at60 = raceOnce(stage, hands[i], [] { return 1.0f / 60.0f; });
    ASSERT_TRUE(at60.pEnded);
    ASSERT_GT(at60.pPlayer, 0);
    std::minstd_rand uneven(7);
    std::uniform_real_distribution<float> frame(1.0f / 60.0f, 1.0f / 20.0f);
    const std::pair<const char*, std::function<float()>> others[] = {
        {"20 frames a second", [] { return 1.0f / 20.0f; }},
        {"uneven frames", [&] { return frame(uneven); }},
    };
    for (const auto& [name, step] : others) {
      SCOPED_TRACE(name);
      const stFinish f = raceOnce(stage, hands[i], step);
      ASSERT_TRUE(f.pEnded);
      EXPECT_NEAR(f.pPlayer, at60.pPlayer, cTOLERANCE);
      if (at60.pRival > 0) EXPECT_NEAR(f.pRival, at60.pRival, cTOLERANCE);
      // Outside a photo finish the same racer wins.
      if (at60.pRival > 0 && std::fabs(at60.pPlayer - at60.pRival) > 2 * cTOLERANCE)
        EXPECT_EQ(f.pWon, at60.pWon);
    }
  }
}
