#pragma once
// The render scale: the 3D scene is drawn into a picture smaller than the window and stretched
// over it, while the interface (orthographic cameras, the overlay pass) is drawn on top at the
// window's full resolution, so text and buttons stay sharp. Automatic by default: the scale
// follows what each frame cost against its budget, down to a floor of half the window's pixels
// and back up when there is room, with a wait before each step up that grows when a step up had
// to be taken back (so the picture does not pump between two sizes; a new window size starts
// afresh). The player can fix it in the options instead.
//
// The controller is plain arithmetic (no GL): the render system feeds it one cost per frame and
// the drawing backend draws at scale(). The desktop window and the web page use the same one.
//
//   RenderScale rs;
//   rs.frame(0.021, 1.0 / 60);   // a frame took 21 ms of a 16.7 ms budget
//   backend.setSceneScale(rs.scale());
#include <array>
#include <string>

namespace engine {

class RenderScale {
 public:
  // The scale is the fraction of the window's width (and height) the scene is drawn at.
  // The floor: half the window's pixels; a window bigger than the game's own 576 x 768 may go
  // down to as many pixels as that, but never below half of each side.
  static constexpr float kFloor = 0.7071f;
  static constexpr float kLowestFloor = 0.5f;
  static constexpr int kOwnPixels = 576 * 768;
  static float floorFor(int width, int height);
  float floor() const { return floor_; }
  // Fixed scales the options offer, largest first.
  static constexpr std::array<float, 3> kFixedChoices = {1.0f, 0.85f, 0.7071f};

  // What frame() is given. Busy: the time the frame kept the game busy, waits for the display
  // left out (a window whose swap waits for the drawing, as a software renderer's does).
  // Interval: the time from one frame to the next (a web page, whose drawing the browser does
  // after the frame returns); frames on time then say nothing about room to spare, so steps up
  // are tries, taken back with a longer wait when frames are missed after them.
  enum class Signal { Busy, Interval };
  void setSignal(Signal s) { signal_ = s; }
  Signal signal() const { return signal_; }

  // 0 follows the frames (automatic); otherwise the scale stays at s (clamped to [0.25, 1]).
  void setFixed(float s);
  float fixed() const { return fixed_; }
  bool automatic() const { return fixed_ <= 0; }
  float scale() const { return automatic() ? scale_ : fixed_; }

  // One drawn frame: what it cost (the seconds the frame kept the game busy, waits for the
  // display left out) and the budget it had (the display's period).
  void frame(double costSeconds, double budgetSeconds);
  // Starts afresh at `from` with no history (a new window size: the caller guesses the scale
  // that keeps the same number of pixels).
  void restart(float from = 1.0f);
  // A new size of the picture, from w0 x h0 to w1 x h1 pixels: the scale starts afresh where it
  // draws as many pixels as before (bigger windows start lower and climb when there is room).
  void resized(int w0, int h0, int w1, int h1);
  // The floor for a picture of w x h pixels (floorFor), without starting afresh.
  void setPictureSize(int w, int h) { floor_ = floorFor(w, h); }

  // Whether a smaller picture was measured not to make frames cheaper (see frame()).
  bool scalingDoesNotPay() const { return downDoesNotPay_; }
  // For the read-outs: how many steps down and up the automatic scale has taken.
  int stepsDown() const { return down_; }
  int stepsUp() const { return up_; }

 private:
  static constexpr int kHistory = 60;
  Signal signal_ = Signal::Busy;
  float fixed_ = 0;
  float scale_ = 1.0f;
  float floor_ = kFloor;
  std::array<float, kHistory> load_{};  // cost / budget of the last frames, newest at head_
  int head_ = 0, count_ = 0;
  int sinceChange_ = 0;   // frames since the scale last changed
  int sinceDown_ = 1000;  // frames since the last step down
  int upWait_ = 120;      // frames at one scale before a step up (doubled by each taken back)
  int sinceUp_ = -1;      // frames since the last step up (-1: none pending)
  int down_ = 0, up_ = 0;
  // The check of the last step down: the load before it, the scale it left, and whether a step
  // down has been seen not to pay (a stretch that costs what the fewer pixels save, as with a
  // software renderer): then the scale stays full until the window's size changes.
  float loadBeforeDown_ = 0, scaleBeforeDown_ = 1.0f;
  bool checkDown_ = false, downDoesNotPay_ = false;

  float loadAt(int back) const { return load_[(head_ - back + kHistory) % kHistory]; }
  float medianLoad(int n) const;  // of the last n frames
  void change(float s);
};

// The process's render scale: the one the window's render system draws with, and the one the
// options set (back to automatic at full scale with the process-wide state).
RenderScale& renderScale();
// "Auto" or the fixed scale in percent ("85%"), as the options show it.
std::string renderScaleLabel(float fixed);

// The player's choice, kept in the save folder as "render-scale.txt": "auto" or a percentage
// ("85"). A missing file is automatic; a file that says anything else is logged and ignored.
// QUORVANE_RENDER_SCALE (same values) wins over the file, for measuring.
std::string renderScaleSettingFile();
void loadRenderScaleSetting();
bool saveRenderScaleSetting(std::string* error = nullptr);
// "auto" is 0; "70" to "100" (a percent sign allowed) is that share; anything else is -1.
float parseRenderScale(const std::string& text);

}  // namespace engine
