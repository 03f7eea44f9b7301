#pragma once
// The frame loop and its pacing.
//
// A window with vsync is paced by its swap alone (any screen rate: 60, 75, 144 Hz); when the
// swap turns out not to wait (no display behind it, as under a virtual X server) the loop caps
// at the display's rate instead. --max-fps turns vsync off and caps at N (0: no cap). Headless
// runs that go on until stopped keep the target frame rate; counted runs go flat out. A missed
// deadline is dropped, never caught up with a burst of frames. In the background (focus lost
// or minimised) the window draws at most 10 frames a second, nothing while minimised, and
// wakes within 10 ms when it comes back.
// A window's wait for the deadline comes between drawing and the swap, as a waiting swap's does:
// the pictures reach the screen evenly spaced whatever each one took to draw.
// Uncapped, or after a frame that missed its deadline, the window's frame is handed to the
// driver in pieces (GlBackend::setEarlyFlush): quicker with a software renderer, but it costs
// CPU time that a frame on time does not need to spend.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
class RenderSystem;
class ManualClock;
}  // namespace engine

namespace app {

using FrameClock = std::chrono::steady_clock;

// When the next frame may start, a period after the last deadline; a deadline already passed
// moves to now, so a slow frame is followed by one frame at once, not by a burst.
class FramePacer {
 public:
  void setPeriod(FrameClock::duration period) { period_ = period; }
  FrameClock::duration period() const { return period_; }
  FrameClock::time_point next(FrameClock::time_point now);
  // Whether the last next() found its deadline already passed (the frame ran late).
  bool late() const { return late_; }

 private:
  FrameClock::duration period_{0};
  FrameClock::time_point deadline_{};
  bool started_ = false, late_ = false;
};

// Whether a swap with vsync really waits for the display: frames that keep coming in well
// under the display's period mean it does not.
class VsyncCheck {
 public:
  explicit VsyncCheck(double displayHz) : period_(1.0 / (displayHz > 0 ? displayHz : 60.0)) {}
  void frame(double seconds);
  // True until enough frames have shown otherwise (then for good).
  bool blocking() const { return blocking_; }

 private:
  double period_;
  int seen_ = 0, fast_ = 0;
  bool blocking_ = true;
};

// For development only: the game time each fixed-step frame advances, to see whether the race
// comes out the same at another frame rate or with uneven frames. QUORVANE_DEV_STEP=30 steps
// 1/30 s a frame; QUORVANE_DEV_STEP=20-60 draws each frame's step between 1/60 and 1/20 s from
// a fixed sequence (the same run every time). Unset, a fixed step is 1/60 s.
struct DevStep {
  float shortest = 1.0f / 60.0f, longest = 1.0f / 60.0f;  // seconds
  bool on = false;
  // Reads the variable's value; false (and *error says why) for a value it cannot use.
  static bool parse(const char* aValue, DevStep& aStep, std::string* aError);
  // The steps in turn: the same sequence for the same settings.
  float next();

 private:
  uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

struct LoopSettings {
  int frames = -1;                       // stop after this many; -1 until quit
  bool fixedStep = false;                // 1/60 s per frame instead of the measured time
  DevStep devStep;                       // the fixed step's length (QUORVANE_DEV_STEP)
  int maxFps = -1;                       // -1: vsync paces the window; 0 uncapped; N frames a second
  engine::ManualClock* clock = nullptr;  // advanced by the fixed step when set
  bool unpaced = false;                  // a headless run open-ended in frames but bounded otherwise
  // Called after each frame with its number (0 first): start-up work that can wait for the
  // first picture is done here, a piece per frame.
  std::function<void(int)> afterFrame;
};

// Start-up phases, timed from the process start, logged in one line once the first frame is
// on the screen.
class StartupTimes {
 public:
  StartupTimes();
  void mark(const char* phase);
  void log() const;
  double sinceExec() const;

 private:
  std::vector<std::pair<const char*, FrameClock::time_point>> marks_;
  FrameClock::time_point exec_;
};

// Runs frames until the scene quits, the count is reached or *stop is set.
void runFrames(engine::Scene& scene, engine::RenderSystem* renderer, const LoopSettings& settings,
               volatile std::sig_atomic_t* stop);

}  // namespace app
