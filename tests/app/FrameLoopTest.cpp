// Frame pacing: deadlines a period apart, a missed one dropped instead of caught up, and the
// check that tells a swap that waits for the display from one that returns at once.
#include <gtest/gtest.h>

#include "app/FrameLoop.h"

using namespace std::chrono_literals;
using app::FrameClock;

TEST(FramePacer, KeepsThePeriodAndDropsMissedDeadlines) {
  app::FramePacer p;
  p.setPeriod(10ms);
  const FrameClock::time_point t0{};
  struct Step {
    std::chrono::milliseconds frameEnds;  // when the frame finished, from t0
    std::chrono::milliseconds wantNext;   // the deadline the pacer gives
    bool late = false;                    // the frame missed its deadline
  } steps[] = {
      {0ms, 10ms},                       // first frame: one period from now
      {4ms, 20ms},                       // quick frames keep the grid, not "now + period"
      {12ms, 30ms}, {75ms, 75ms, true},  // a 45 ms stall: the next frame starts now...
      {76ms, 85ms},                      // ...and the grid goes on from there, no burst of catch-up frames
      {85ms, 95ms},                      // ending right on the deadline is on time
  };
  for (const Step& s : steps) {
    EXPECT_EQ(p.next(t0 + s.frameEnds) - t0, s.wantNext) << "frame ending at " << s.frameEnds.count();
    EXPECT_EQ(p.late(), s.late) << "frame ending at " << s.frameEnds.count();
  }
  p.setPeriod(0ms);
  EXPECT_EQ(p.next(t0 + 200ms) - t0, 200ms) << "no period: no waiting";
}

TEST(VsyncCheck, TellsASwapThatWaitsFromOneThatDoesNot) {
  app::VsyncCheck waits(60), quick(60), slowGame(144);
  for (int i = 0; i < 60; ++i) {
    waits.frame(1.0 / 60);
    quick.frame(0.004);
    slowGame.frame(1.0 / 30);  // a slow frame rate is no sign against vsync
  }
  EXPECT_TRUE(waits.blocking());
  EXPECT_FALSE(quick.blocking());
  EXPECT_TRUE(slowGame.blocking());
  // A few quick frames now and then (a late picture caught up) are no proof either.
  app::VsyncCheck jitter(60);
  for (int i = 0; i < 600; ++i) jitter.frame(i % 4 == 0 ? 0.008 : 1.0 / 60);
  EXPECT_TRUE(jitter.blocking());
}
