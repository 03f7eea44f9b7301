#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"

namespace engine {
namespace {
// Steps down aim the frame at this share of its budget (a drawn pixel's cost is taken as the
// whole cost, so the aim errs towards a smaller picture); steps up are taken only when the
// busiest recent frame, grown by the extra pixels, would stay under kUpLoad.
constexpr float kAimLoad = 0.72f;
constexpr float kUpLoad = 0.70f;
constexpr float kCloseLoad = 0.85f;  // a frame this close to its budget is at risk
constexpr float kUpStep = 1.08f;     // per step up, along each side
constexpr float kMostUpStep = 1.25f;
constexpr float kMinDownStep = 0.92f;
constexpr int kSettle = 6;            // frames a change needs before it shows in the costs
constexpr int kCheckDown = 14;        // frames after a step down when its gain is checked
constexpr int kIgnoreFirst = 10;      // the first frames after a start build the driver's code
constexpr int kFirstUpWait = 120;     // two seconds at 60 frames a second
constexpr int kLongestUpWait = 1920;  // half a minute
constexpr int kUpTakenBack = 180;     // a step down this soon after a step up takes it back
}  // namespace

void RenderScale::setFixed(float s) {
  fixed_ = s <= 0 ? 0.0f : std::clamp(s, 0.25f, 1.0f);
  if (automatic()) restart();
}

void RenderScale::restart(float from) {
  scale_ = std::clamp(from, floor_, 1.0f);
  head_ = count_ = 0;
  sinceChange_ = 0;
  sinceDown_ = kSettle;
  upWait_ = kFirstUpWait;
  sinceUp_ = -1;
  checkDown_ = downDoesNotPay_ = false;
}

float RenderScale::floorFor(int w, int h) {
  if (w <= 0 || h <= 0) return kFloor;
  const float own = float(std::sqrt(double(kOwnPixels) / (double(w) * h)));
  return std::clamp(own, kLowestFloor, kFloor);
}

void RenderScale::resized(int w0, int h0, int w1, int h1) {
  if (w0 <= 0 || h0 <= 0 || w1 <= 0 || h1 <= 0 || (w0 == w1 && h0 == h1)) return;
  setPictureSize(w1, h1);
  restart(scale_ * float(std::sqrt(double(w0) * h0 / (double(w1) * h1))));
}

void RenderScale::change(float s) {
  scale_ = std::clamp(s, floor_, 1.0f);
  sinceChange_ = 0;
}

float RenderScale::medianLoad(int n) const {
  std::array<float, kHistory> loads{};
  n = std::min(n, count_);
  for (int i = 0; i < n; ++i) loads[size_t(i)] = loadAt(i);
  std::nth_element(loads.begin(), loads.begin() + n / 2, loads.begin() + n);
  return loads[size_t(n / 2)];
}

void RenderScale::frame(double cost, double budget) {
  if (!(budget > 0) || !(cost >= 0)) return;
  head_ = (head_ + 1) % kHistory;
  load_[head_] = float(cost / budget);
  count_ = std::min(count_ + 1, kHistory);
  ++sinceChange_;
  ++sinceDown_;
  if (sinceUp_ >= 0) ++sinceUp_;
  if (!automatic() || count_ < kIgnoreFirst) return;

  // Down: two of the last four frames over the budget, or three close to it; not again before
  // the last step down shows in the costs.
  const bool busy = signal_ == Signal::Busy;
  const float closeLoad = busy ? kCloseLoad : 1.25f, overLoad = busy ? 1.0f : 1.5f;
  int close = 0, over = 0;
  float recent = 0, worst = 0;
  for (int i = 0; i < 4; ++i) {
    close += loadAt(i) > closeLoad;
    over += loadAt(i) > overLoad;
    recent += loadAt(i) / 4;
    worst = std::max(worst, loadAt(i));
  }
  // A step down is checked once it shows: a picture that is no cheaper to draw smaller goes back
  // to the scale it left, and no step down is tried again at this window size. Intervals wait for
  // the display's next refresh, so a small step may show no change at all: from them, only a step
  // that made the frames slower (a page whose stretch costs more than the pixels save, as with a
  // software WebGL) goes back; medians, so that one hitch decides nothing.
  if (checkDown_ && sinceDown_ >= kCheckDown) {
    checkDown_ = false;
    float after = 0;
    for (int i = 0; i < 8; ++i) after += loadAt(i) / 8;
    if (busy ? after > loadBeforeDown_ * 0.95f : medianLoad(8) > loadBeforeDown_ * 1.1f) {
      change(scaleBeforeDown_);
      downDoesNotPay_ = true;
      return;
    }
  }
  if (downDoesNotPay_) return;
  if ((over >= 2 || close >= 3) && scale_ > floor_ && sinceDown_ >= kSettle && !checkDown_) {
    // From the time a frame kept the game busy the step can be sized; from intervals it cannot.
    const float load = std::max({recent, (worst + loadAt(0)) / 2, kCloseLoad});
    const float aim = busy ? scale_ * std::sqrt(kAimLoad / load) : scale_ * 0.9f;
    loadBeforeDown_ = busy ? load : medianLoad(16);
    scaleBeforeDown_ = scale_;
    checkDown_ = true;
    change(std::min(aim, scale_ * kMinDownStep));
    sinceDown_ = 0;
    ++down_;
    if (sinceUp_ >= 0 && sinceUp_ < kUpTakenBack) upWait_ = std::min(upWait_ * 2, kLongestUpWait);
    sinceUp_ = -1;
    return;
  }

  // Up: after the wait, when even the busiest of the recent frames has room for more pixels (or,
  // from intervals, when every recent frame was on time).
  if (scale_ >= 1.0f || sinceChange_ < upWait_) return;
  float busiest = 0;
  for (int i = 0; i < count_; ++i) busiest = std::max(busiest, loadAt(i));
  // With much room the step is bigger (up to a quarter more along each side at once), aimed
  // below kUpLoad.
  const float room = busy && busiest > 0 ? 0.97f * std::sqrt(kUpLoad / busiest) : kUpStep;
  const float next = std::min(1.0f, scale_ * std::clamp(room, kUpStep, kMostUpStep));
  const float grown = (next / scale_) * (next / scale_);
  if (busy ? busiest * grown < kUpLoad : busiest < 1.2f) {
    scale_ = next;
    sinceChange_ = 0;
    sinceUp_ = 0;
    ++up_;
  }
}

namespace {
RenderScale gRenderScale;  // the window's, and the options'
}  // namespace
QUORVANE_PROCESS_STATE(gRenderScale) { gRenderScale = RenderScale{}; }

RenderScale& renderScale() { return gRenderScale; }

std::string renderScaleLabel(float fixed) {
  if (fixed <= 0) return "Auto";
  return std::to_string(int(std::lround(fixed * 100))) + "%";
}

float parseRenderScale(const std::string& text) {
  std::string t;
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
      t += char(std::tolower(static_cast<unsigned char>(c)));
  if (t == "auto") return 0;
  if (!t.empty() && t.back() == '%') t.pop_back();
  if (t.empty() || t.size() > 3 || t.find_first_not_of("0123456789") != std::string::npos) return -1;
  const int percent = std::atoi(t.c_str());
  if (percent < 70 || percent > 100) return -1;
  return float(percent) / 100.0f;
}

std::string renderScaleSettingFile() { return files::savePath() + "render-scale.txt"; }

void loadRenderScaleSetting() {
  RenderScale& rs = renderScale();
  const std::string variable = files::environmentVariable("RENDER_SCALE");
  const char* value = std::getenv(variable.c_str());
  const std::string env = value ? value : "";
  if (!env.empty()) {
    const float s = parseRenderScale(env);
    if (s >= 0) {
      rs.setFixed(s);
      return;
    }
    log("WARNING: " + variable + " is \"" + env + "\", not auto or 70 to 100: ignored");
  }
  const std::string file = renderScaleSettingFile();
  if (!files::exists(file)) return;
  auto text = files::readText(file, 64);
  const float s = text ? parseRenderScale(*text) : -1;
  if (s < 0) {
    log("WARNING: " + file + " does not say auto or 70 to 100: the render scale stays automatic");
    return;
  }
  rs.setFixed(s);
}

bool saveRenderScaleSetting(std::string* error) {
  const float f = renderScale().fixed();
  const std::string text = f <= 0 ? "auto\n" : std::to_string(int(std::lround(f * 100))) + "\n";
  return files::writeAtomic(renderScaleSettingFile(), text, error);
}

}  // namespace engine
