/*
 * Pins down the bounds of the shared random generator's draws, and that one seed, given directly
 * or through the installed clock, brings back the same sequence.
 */
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

using namespace engine;

TEST(Random, RangesAndRepeatability) {
  random::seed(42);
  std::vector<int> first;
  for (int i = 0; i < 10; ++i) first.push_back(random::range(0, 1000));
  bool sawMin = false, sawTop = false;
  for (int i = 0; i < 2000; ++i) {
    int v = random::range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);  // the upper bound is excluded
    float f = random::range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    sawMin |= v == 0;
    sawTop |= v == 3;
    ASSERT_LE(random::insideUnitSphere().sqrMagnitude(), 1.0f);
  }
  EXPECT_TRUE(sawMin && sawTop);
  // A range that is empty or reversed yields its first argument, so range(5, 2) gives 5.
  EXPECT_EQ(random::range(5, 5), 5);
  EXPECT_EQ(random::range(5, 2), 5);
  random::seed(42);
  for (int expected : first) EXPECT_EQ(random::range(0, 1000), expected);
}

TEST(Random, ReseedFromASeededClockRepeats) {
  auto draw = [](bool realTime) {
    ManualClock manual(7);
    SystemClock seededRealTime(uint64_t{7});  // a window run with a seed
    // Both clocks live in this call, so setClock(nullptr) must take the pointer back before the
    // lambda returns.
    setClock(realTime ? static_cast<Clock*>(&seededRealTime) : &manual);
    std::vector<int> v;
    for (int i = 0; i < 3; ++i) {
      random::reseedFromClock();
      v.push_back(random::range(0, 1000000));
    }
    // Shifting out one bit makes the 32-bit value fit a non-negative int.
    v.push_back(static_cast<int>(random::Generator::fromClock().nextU32() >> 1));
    setClock(nullptr);
    return v;
  };
  std::vector<int> a = draw(false);
  EXPECT_EQ(a, draw(false));
  EXPECT_EQ(a, draw(true));
  EXPECT_NE(a[0], a[1]);  // each reseed moves on
}
