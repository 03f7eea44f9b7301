// The null audio backend: no device. A voice's play position moves with the frame time it is
// given (times its pitch); a clip that does not loop stops once its length has passed.
#include <algorithm>
#include <cmath>

#include "engine/audio/internal/AudioBackend.h"

namespace engine {
namespace {

class NullVoice : public AudioVoice {
 public:
  void start(const std::shared_ptr<const AudioClip>& clip, int offset) override {
    clip_ = clip;
    // clip_ is set first because samples() reads it. With no clip, or an empty one, the upper
    // bound becomes 0 and so does the position.
    position_ = std::clamp(offset, 0, std::max(samples() - 1, 0));
    playing_ = clip_ && samples() > 0;
    paused_ = false;
  }
  void pause() override {
    // A stopped voice does not become paused.
    if (playing_) paused_ = true;
  }
  void resume() override { paused_ = false; }
  void stop() override {
    playing_ = paused_ = false;
    position_ = 0;
  }
  void seek(int s) override {
    // Clamped as a double: with 100 samples the range is 0 to 99, and without a clip it is 0
    // alone.
    position_ = std::clamp(static_cast<double>(s), 0.0, std::max(samples() - 1.0, 0.0));
  }
  void setLoop(bool loop) override { loop_ = loop; }
  void setVolume(float) override {}
  void setPitch(float pitch) override { pitch_ = pitch; }
  int position() const override { return static_cast<int>(position_); }
  bool playing() const override { return playing_ && !paused_; }
  void advance(double seconds) override {
    if (!playing_ || paused_ || !clip_) return;
    double n = samples();
    // Half a second of a 44100 Hz clip at pitch 2 moves 44100 samples. The sign of the pitch is
    // dropped, so the position does not run backwards.
    position_ += seconds * clip_->frequency() * std::fabs(pitch_);
    if (position_ < n) return;
    if (loop_ && n > 0) {
      // Keeps the overshoot, even where one step spans several loops: 250 in a clip of 100 becomes
      // 50.
      position_ = std::fmod(position_, n);
    } else {
      playing_ = false;
      position_ = 0;
    }
  }

 private:
  int samples() const { return clip_ ? clip_->samples() : 0; }
  std::shared_ptr<const AudioClip> clip_;
  double position_ = 0;
  float pitch_ = 1;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
};

class NullBackend : public AudioBackend {
 public:
  std::unique_ptr<AudioVoice> createVoice() override { return std::make_unique<NullVoice>(); }
  const char* name() const override { return "null"; }
  bool silent() const override { return true; }
};

}  // namespace

std::unique_ptr<AudioBackend> makeNullAudioBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine
