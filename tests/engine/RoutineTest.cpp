/*
 * Drives routines by stepping a scene with fixed time steps and counts when their bodies run. A
 * routine is a callable that returns a Wait; it first runs inside startRoutine, and after that
 * when its wait is over, until it returns done, is stopped or loses its owner.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

using namespace engine;

namespace {
struct Owner : Component {};
}  // namespace

TEST(Routine, StepsWaitSecondsAndFrames) {
  Scene scene;
  Owner* owner = scene.createObject("O")->addComponent<Owner>();
  std::vector<std::pair<int, int>> steps;  // (step, frame)
  owner->startRoutine([&, step = 0]() mutable -> Wait {
    steps.push_back({step, time().frameCount});
    switch (step++) {
      case 0:
        return Wait::nextFrame();
      case 1:
        return Wait::forSeconds(0.25f);
      default:
        return Wait::done();
    }
  });
  int start = time().frameCount;
  ASSERT_EQ(steps.size(), 1u);  // the first step runs at once
  // Six frames are two more than needed, so a size of three also shows that done() ends the
  // routine.
  for (int i = 0; i < 6; ++i) scene.step(0.1f);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[1].second, start + 1);
  EXPECT_EQ(steps[2].second, start + 4);  // 0.25 s after frame start+1 is reached at start+4
}

TEST(Routine, StopsWithItsOwnerAndOnDemand) {
  Scene scene;
  SceneObject* o = scene.createObject("O");
  Owner* owner = o->addComponent<Owner>();
  int a = 0, b = 0;
  owner->startRoutine([&]() {
    ++a;
    return Wait::nextFrame();
  });
  RoutineId idB = owner->startRoutine([&]() {
    ++b;
    return Wait::nextFrame();
  });
  scene.step(0.1f);
  EXPECT_EQ(a, 2);
  owner->stopRoutine(idB);
  scene.step(0.1f);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 2);
  scene.destroy(o);
  scene.step(0.1f);  // destroyed at the end of this frame: the routine still ran once
  scene.step(0.1f);
  // One run at the start plus three frames; the fourth frame finds the owner gone.
  EXPECT_EQ(a, 4);
}

TEST(Routine, TimeScaleSlowsScaledWaits) {
  Scene scene;
  Owner* owner = scene.createObject("O")->addComponent<Owner>();
  bool scaledDone = false, realDone = false;
  owner->startRoutine([&, first = true]() mutable {
    // The comma clears first and then yields the Wait, so both returns have one type.
    if (first) return first = false, Wait::forSeconds(0.2f);
    scaledDone = true;
    return Wait::done();
  });
  owner->startRoutine([&, first = true]() mutable {
    if (first) return first = false, Wait::forRealSeconds(0.2f);
    realDone = true;
    return Wait::done();
  });
  // Three steps make 0.3 s of unscaled time, past the 0.2 s wait, while scaled time stands still.
  time().timeScale = 0.0f;
  for (int i = 0; i < 3; ++i) scene.step(0.1f);
  time().timeScale = 1.0f;
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(scaledDone);
}
