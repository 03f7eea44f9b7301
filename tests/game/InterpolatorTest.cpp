/*
 * Steps clInterpolator by hand through its start delay, upward sweep, hold and downward sweep, and
 * checks its static curve functions. process() takes no time argument but reads the engine's
 * global clock, so the fixture fixes that clock at 0.25 s a step. With a sweep of 1 s the value
 * therefore moves by 0.25 per call.
 */
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "src/util/clInterpolator.h"

namespace {
struct InterpolatorTest : ::testing::Test {
  // Copied when the fixture is constructed, before SetUp changes the global time, so that TearDown
  // can put it back for later tests.
  engine::Time saved = engine::time();
  void SetUp() override {
    engine::time().timeScale = 1;
    engine::time().deltaTime = 0.25f;
  }
  void TearDown() override { engine::time() = saved; }
};
}  // namespace

TEST_F(InterpolatorTest, SweepsUpHoldsAndSweepsBack) {
  // The arguments are the sweep time, the hold at the top and the start delay, in seconds.
  clInterpolator it(1.0f, 0.5f, 0.0f);
  const int up[] = {0, 0, 0, clInterpolator::DIR_CHANGED};
  const float upValues[] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(it.process(), up[i]) << i;
    EXPECT_FLOAT_EQ(it.currentIntepolationValue, upValues[i]) << i;
  }
  // The reaching step counted 0.25 s of the 0.5 s hold; the next completes it and reverses.
  EXPECT_EQ(it.process(), clInterpolator::INTERPOLATING);
  EXPECT_FLOAT_EQ(it.currentIntepolationValue, 1.0f);
  EXPECT_EQ(it.waveDirection, -1.0f);
  const float downValues[] = {0.75f, 0.5f, 0.25f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    int r = it.process();
    // The way down has no hold at its end: the step that reaches 0 reports COMPLETED itself.
    EXPECT_EQ(r, i == 3 ? clInterpolator::COMPLETED : clInterpolator::INTERPOLATING) << i;
    EXPECT_FLOAT_EQ(it.currentIntepolationValue, downValues[i]) << i;
  }
}

TEST_F(InterpolatorTest, StartDelayAndZeroHold) {
  clInterpolator it(1.0f, 0.0f, 0.5f);
  EXPECT_EQ(it.process(), clInterpolator::INTERPOLATING);
  EXPECT_EQ(it.currentIntepolationValue, 0.0f);  // 0.25 s of 0.5 s waited
  it.process();                                  // reaches 0.5 s and sweeps at once
  EXPECT_FLOAT_EQ(it.currentIntepolationValue, 0.25f);
  // These two calls bring the value to 0.5 and 0.75, so the next one reaches 1.
  it.process();
  it.process();
  EXPECT_EQ(it.process(), clInterpolator::DIR_CHANGED);
  EXPECT_EQ(it.waveDirection, -1.0f);  // no hold: reversed in the same step
  it.process();
  EXPECT_FLOAT_EQ(it.currentIntepolationValue, 0.75f);
}

TEST_F(InterpolatorTest, PausedAndGamePaused) {
  clInterpolator it(1.0f, 0.0f, 0.0f);
  it.process();
  it.pause();
  EXPECT_EQ(it.process(), clInterpolator::INTERPOLATING);
  EXPECT_FLOAT_EQ(it.currentIntepolationValue, 0.25f);
  it.start();
  engine::time().timeScale = 0;  // the game is paused: menus keep moving at 0.016 s a step
  engine::time().deltaTime = 0;
  it.process();
  // 0.25 from the first step plus 0.016 s of a 1 s sweep gives 0.266; the paused call added
  // nothing.
  EXPECT_FLOAT_EQ(it.currentIntepolationValue, 0.266f);
  // New parameters also restart the sweep, so the value drops from 0.266 to 0.
  it.updateParameters(2.0f, 0, 0);
  EXPECT_EQ(it.currentIntepolationValue, 0.0f);
  EXPECT_EQ(it.interpolationTime, 2.0f);
}

TEST(InterpolatorCurves, ShapesAndExtrapolation) {
  EXPECT_FLOAT_EQ(clInterpolator::LinearToSquareInterpolation(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(clInterpolator::LinearToSquareInvertedInterpolation(0.5f), 0.0f);
  EXPECT_NEAR(clInterpolator::LinearToCosInterpolation(1.0f), 1.0f, 1e-5f);
  EXPECT_LT(clInterpolator::LinearToCosInterpolation(1.0f), 1.0f);  // 3.14, not pi
  EXPECT_NEAR(clInterpolator::LinearToCosDoubleCycleInterpolation(0.5f), 1.0f, 1e-5f);
  // The factor 2 lies beyond the end point and is not clamped, giving twice (1, 2, 3).
  engine::Vector3 e = clInterpolator::LerpEx({0, 0, 0}, {1, 2, 3}, 2.0f);
  EXPECT_EQ(e, engine::Vector3(2, 4, 6));
  // Both inputs have z = 5, yet the result has 0: the 2D form drops z.
  EXPECT_EQ(clInterpolator::Lerp2DEx({0, 0, 5}, {1, 1, 5}, 0.5f).z, 0.0f);
}
