#include "app/FrameLoop.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/audio/AudioSetup.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSetup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace app {

FrameClock::time_point FramePacer::next(FrameClock::time_point now) {
  if (!started_ || period_ <= FrameClock::duration::zero()) {
    started_ = true;
    deadline_ = now;
  }
  deadline_ += period_;
  late_ = deadline_ < now;
  if (late_) deadline_ = now;  // missed: start the next frame now, keep no debt
  return deadline_;
}

bool DevStep::parse(const char* aValue, DevStep& aStep, std::string* aError) {
  aStep = {};
  if (!aValue || !*aValue) return true;
  const std::string v = aValue;
  double slow = 0, quick = 0;
  char dash = 0, rest = 0;
  const int n = std::sscanf(v.c_str(), "%lf%c%lf%c", &slow, &dash, &quick, &rest);
  if (n == 1) {
    quick = slow;
  } else if (n != 3 || dash != '-') {
    if (aError) *aError = "QUORVANE_DEV_STEP takes frames a second, N or N-M (as 20-60), not '" + v + "'";
    return false;
  }
  if (!(slow >= 1 && quick >= slow && quick <= 1000)) {
    if (aError)
      *aError = "QUORVANE_DEV_STEP takes frames a second from 1 to 1000, the lower first, not '" + v + "'";
    return false;
  }
  aStep.shortest = float(1.0 / quick);
  aStep.longest = float(1.0 / slow);
  aStep.on = true;
  return true;
}

float DevStep::next() {
  if (longest <= shortest) return shortest;
  // xorshift64*: its own sequence, so the game's random draws stay the game's.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const double u = double((state_ * 0x2545F4914F6CDD1Dull) >> 11) / double(1ull << 53);
  return float(shortest + (longest - shortest) * u);
}

void VsyncCheck::frame(double seconds) {
  if (!blocking_) return;
  ++seen_;
  if (seconds < period_ * 0.85) ++fast_;
  // A swap that waits never comes back much before the display's next picture: half of a
  // second's frames quicker than that means it does not wait.
  if (fast_ >= 30) {
    blocking_ = false;
    engine::log("The swap does not wait for the display: capping at " +
                std::to_string(int(1.0 / period_ + 0.5)) + " frames a second");
  }
  if (seen_ == 60) seen_ = fast_ = 0;
}

StartupTimes::StartupTimes() : exec_(FrameClock::now()) {
  // The process start from /proc (in clock ticks since boot) against the boot-time clock.
  std::ifstream f("/proc/self/stat");
  std::string st((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t p = st.rfind(')');
  timespec boot{};
  if (p == std::string::npos || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return;
  std::istringstream in(st.substr(p + 2));
  std::string field;
  unsigned long long start = 0;
  for (int i = 3; i <= 22 && in >> field; ++i)
    if (i == 22) start = std::stoull(field);
  double since = boot.tv_sec + boot.tv_nsec * 1e-9 - double(start) / double(sysconf(_SC_CLK_TCK));
  if (since > 0 && since < 60)
    exec_ -= std::chrono::duration_cast<FrameClock::duration>(std::chrono::duration<double>(since));
}

void StartupTimes::mark(const char* phase) { marks_.emplace_back(phase, FrameClock::now()); }

double StartupTimes::sinceExec() const {
  return std::chrono::duration<double>(FrameClock::now() - exec_).count();
}

void StartupTimes::log() const {
  std::string line = "Start-up:";
  char buf[64];
  for (const auto& [phase, at] : marks_) {
    std::snprintf(buf, sizeof buf, " %s %.3f s,", phase, std::chrono::duration<double>(at - exec_).count());
    line += buf;
  }
  line.pop_back();
  engine::log(line + " (from exec)");
}

namespace {
using Seconds = std::chrono::duration<double>;

FrameClock::duration periodOf(double fps) {
  return std::chrono::duration_cast<FrameClock::duration>(Seconds(1.0 / fps));
}

// Waits until the deadline; in the background it keeps looking at the window every 10 ms so
// that coming back to the front ends the wait at once.
void waitUntil(FrameClock::time_point deadline, engine::Window* window, bool background) {
  if (!background || !window) {
    std::this_thread::sleep_until(deadline);
    return;
  }
  for (auto now = FrameClock::now(); now < deadline; now = FrameClock::now()) {
    std::this_thread::sleep_until(std::min(deadline, now + std::chrono::milliseconds(10)));
    window->pumpEvents();
    if (!window->minimized() && !window->unfocused()) return;
  }
}
}  // namespace

void runFrames(engine::Scene& scene, engine::RenderSystem* renderer, const LoopSettings& s,
               volatile std::sig_atomic_t* stop) {
  engine::Window* window = renderer ? renderer->window() : nullptr;
  if (window && window->offscreen()) window = nullptr;
  const float step = 1.0f / 60.0f;
  // Open-ended headless runs keep real time instead of spinning; counted ones go flat out.
  const bool headlessPaced = !window && s.frames < 0 && !s.unpaced;
  VsyncCheck vsync(window ? window->refreshRate() : 60);
  FramePacer pacer;
  // Waits until the frame's deadline: a period after the last one, by the frame rate asked for.
  bool paced = false;
  auto pace = [&] {
    paced = true;
    double fps = 0;
    const int target = engine::time().targetFrameRate;
    if (!window) {
      fps = s.maxFps >= 0 ? s.maxFps : headlessPaced ? (target > 0 ? target : 60) : 0;
    } else if (s.maxFps >= 0) {
      fps = s.maxFps;
    } else if (!vsync.blocking()) {
      fps = window->refreshRate() > 0 ? window->refreshRate() : (target > 0 ? target : 60);
    }
    const bool background = window && (window->minimized() || window->unfocused());
    if (background && (fps == 0 || fps > 10)) fps = 10;
    pacer.setPeriod(fps > 0 ? periodOf(fps) : FrameClock::duration::zero());
    if (fps > 0) waitUntil(pacer.next(FrameClock::now()), window, background);
    if (window && renderer->hasGpu())
      renderer->setEarlyFlush(!background && (s.maxFps == 0 || (fps > 0 && pacer.late())));
  };
  if (window) {
    renderer->setBeforeSwap(pace);
    // The render scale holds frames to the display's period, or to 60 a second where the
    // display is quicker (or unknown, or the frames are uncapped).
    const double hz = s.maxFps > 0 ? s.maxFps : window->refreshRate() > 0 ? window->refreshRate() : 60;
    renderer->setFrameBudget(1.0 / std::min(hz, 60.0));
  }
  DevStep devStep = s.devStep;
  auto last = FrameClock::now();
  for (int frame = 0; s.frames < 0 || frame < s.frames; ++frame) {
    if (*stop && !scene.quitRequested()) scene.quit();
    if (scene.quitRequested()) break;
    float dt = step;
    auto now = FrameClock::now();
    if (s.fixedStep) {
      if (s.devStep.on) dt = devStep.next();
      if (s.clock) s.clock->advance(dt);
    } else if (frame > 0) {
      dt = std::chrono::duration<float>(now - last).count();
    }
    if (window && s.maxFps < 0 && frame > 0) vsync.frame(Seconds(now - last).count());
    last = now;
    paced = false;
    // Music and effects hold while the window is minimised, and go on from there.
    if (window)
      if (engine::AudioSystem* audio = engine::AudioSystem::of(scene))
        audio->setSuspended(window->minimized());
    // The game pauses its race when the window goes to the background.
    if (window) engine::Input::state().setInBackground(window->minimized() || window->unfocused());
    scene.step(dt);  // a window's swap waits for the deadline (pace) just before it
    if (!paced) pace();
    if (s.afterFrame) s.afterFrame(frame);
  }
  if (window) renderer->setBeforeSwap(nullptr);
}

}  // namespace app
