// The same race at any frame rate: one seeded race of the race scene, played at 60 frames a
// second, at 20, and with uneven frames, with the same hand on the mouse (moving by the clock,
// not by the frames), must end the same way, with the player's and the rival's times at the
// goal a small fraction of a second apart, and the same pickups taken by the same racers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Clock.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/objects/clItem.h"
#include "src/race/clEngine.h"
#include "src/race/clRaceScene.h"
#include "support/HeadlessGame.h"

namespace {

struct stFinish {
  bool pEnded = false;
  bool pWon = false;
  float pPlayer = 0;  // seconds from go to each racer's goal; 0 if it never got there
  float pRival = 0;
  // What happened to the course's items, item by item in the order the course made them: each
  // change of state (taken, turned off, a board's value lowered) with the racer nearer to the
  // item at that moment ('p' or 'r').
  std::vector<std::string> pItems;
};

// An item's state as the race leaves it: on the course or gone, trigger on or off, and a
// board's value.
std::string itemState(clItem& aItem) {
  std::string s = aItem.object().activeInHierarchy() ? "on" : "gone";
  if (engine::Collider* c = aItem.object().getComponent<engine::Collider>()) s += c->enabled() ? "+" : "-";
  if (auto* board = dynamic_cast<clItem_03*>(&aItem)) s += std::to_string(board->pPointID);
  return s;
}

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
    std::vector<engine::Ref<clItem>> items;
    std::vector<std::string> states;
    std::vector<std::vector<std::string>> changes;
    for (int frame = 0; frame < 60 * 90 && race->pRecords.empty(); ++frame) {
      const float dt = aStep();
      clock.advance(dt);
      game.scene().step(dt);
      clEngine* e = race->mGetEngine();
      const double now = engine::time().time;
      // The race starts in the frame that sees the engine racing; the racers move from the next.
      if (go < 0 && e && e->pPrgCtrl == clEngine::enPrgCtrl::Process) {
        go = now;
        for (engine::SceneObject* r : game.scene().roots())
          for (clItem* item : r->getComponentsInChildren<clItem>()) items.emplace_back(item);
        for (auto& item : items) states.push_back(itemState(*item));
        changes.resize(items.size());
      }
      if (go < 0) continue;
      for (size_t k = 0; k < items.size(); ++k) {
        if (!items[k]) continue;
        const std::string state = itemState(*items[k]);
        if (state == states[k]) continue;
        states[k] = state;
        const engine::Vector3 at = items[k]->transform().position();
        const float toPlayer = engine::Vector3::distance(at, clGameData::pPlayer.pPosition);
        const float toRival = engine::Vector3::distance(at, clGameData::pEnemy.pPosition);
        changes[k].push_back(state + (toPlayer <= toRival ? " p" : " r"));
      }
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
    for (size_t k = 0; k < changes.size(); ++k)
      for (const std::string& c : changes[k]) f.pItems.push_back("item " + std::to_string(k) + ": " + c);
    if (!race->pRecords.empty()) {
      f.pEnded = true;
      f.pWon = race->pRecords.front().pWon;
    }
  }
  engine::launch::clear();
  engine::setClock(nullptr);
  return f;
}

// A cake or a tomato thrown at a racer hits it (the hit turns its trigger off) when it gets there:
// no item leaves the course with its trigger still on.
void expectEveryThrowHits(const stFinish& aFinish) {
  for (const std::string& item : aFinish.pItems) EXPECT_EQ(item.find("gone+"), std::string::npos) << item;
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
  constexpr float cTOLERANCE = 0.2f;  // seconds
  struct stCase {
    int pStage;
    size_t pHand;
    // The same coins, boosts, boards and cakes taken by the same racers. Not for the held drag:
    // the screen reads the finger once a frame, so the racer's path along the bank is a hair
    // off at 20 fps and a coin there is grazed at one rate and missed at the other. Nor on
    // stage 4, where the rival grazes the corner of a coin: the coins spin once a frame, and the
    // racers' steps see a coin turned as the frame began.
    bool pSamePickups;
  };
  const stCase cases[] = {{2, 0, true}, {2, 1, true}, {2, 2, false}, {4, 0, false}};
  for (const auto& [stage, i, samePickups] : cases) {
    SCOPED_TRACE("stage " + std::to_string(stage) + ", hand " + std::to_string(i));
    const stFinish at60 = raceOnce(stage, hands[i], [] { return 1.0f / 60.0f; });
    ASSERT_TRUE(at60.pEnded);
    ASSERT_GT(at60.pPlayer, 0);
    expectEveryThrowHits(at60);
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
      if (samePickups) EXPECT_EQ(f.pItems, at60.pItems);
      expectEveryThrowHits(f);
      if (at60.pRival > 0) EXPECT_NEAR(f.pRival, at60.pRival, cTOLERANCE);
      // Outside a photo finish the same racer wins.
      if (at60.pRival > 0 && std::fabs(at60.pPlayer - at60.pRival) > 2 * cTOLERANCE)
        EXPECT_EQ(f.pWon, at60.pWon);
    }
  }
}
