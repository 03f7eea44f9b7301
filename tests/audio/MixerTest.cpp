// The desktop's mixer, fed buffers directly: what reaches the speakers for each voice setting.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/internal/Mixer.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> clip(int rate, int channels, std::vector<int16_t> samples) {
  return std::make_shared<AudioClip>("clip", rate, channels, std::move(samples));
}

// The output is interleaved stereo, two floats a frame: out[0] and out[1] are the first frame's
// left and right, out[2] the second frame's left. The filling of 99 makes a mix that added to the
// buffer instead of overwriting it show up.
std::vector<float> run(Mixer& m, int frames) {
  std::vector<float> out(size_t(frames) * 2, 99.0f);  // whatever the device's buffer held
  m.mix(out.data(), frames);
  return out;
}

// Half of full scale, which floats hold exactly.
constexpr float kHalf = 16384 / 32768.0f;

}  // namespace

TEST(MixerTest, VolumePanningPitchAndSumsReachTheOutput) {
  struct Case {
    const char* what;
    int channels;
    std::vector<int16_t> samples;
    float volume, pitch;
    int rate;
    float left, right;  // the first frame
    float leftAt1;      // the second frame's left
  };
  // At rate 50 on a 100 Hz output each frame moves half a sample, so the second frame lies between
  // 0 and 8192, at 4096. Pitch 2 moves two samples, straight to 16384.
  const std::vector<Case> cases = {
      {"mono on both sides", 1, {16384, 16384, 16384}, 1, 1, 100, kHalf, kHalf, kHalf},
      {"stereo keeps its sides", 2, {16384, -16384, 16384, -16384}, 1, 1, 100, kHalf, -kHalf, kHalf},
      {"volume scales", 1, {16384, 16384, 16384}, 0.5f, 1, 100, kHalf / 2, kHalf / 2, kHalf / 2},
      // A ramp 0, 8192, 16384 at half the output rate: the frame between two samples is their mean.
      {"slower clip is interpolated", 1, {0, 8192, 16384}, 1, 1, 50, 0, 0, 4096 / 32768.0f},
      {"pitch 2 skips every other sample", 1, {0, 8192, 16384}, 1, 2, 100, 0, 0, kHalf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mixer m(100);
    Mixer::Voice* v = m.add();
    v->clip = clip(c.rate, c.channels, c.samples);
    v->volume = c.volume;
    v->pitch = c.pitch;
    v->playing = true;
    auto out = run(m, 2);
    EXPECT_FLOAT_EQ(out[0], c.left);
    EXPECT_FLOAT_EQ(out[1], c.right);
    EXPECT_FLOAT_EQ(out[2], c.leftAt1);
  }
}

TEST(MixerTest, VoicesAddUpAndClipAtFullScale) {
  Mixer m(100);
  for (int i = 0; i < 3; ++i) {
    Mixer::Voice* v = m.add();
    // Two samples, just enough for the two one-frame runs below.
    v->clip = clip(100, 1, {16384, 16384});
    v->playing = true;
  }
  Mixer::Voice* quiet = m.add();  // paused and stopped voices add nothing
  quiet->clip = clip(100, 1, {-16384, -16384});
  quiet->playing = quiet->paused = true;
  auto out = run(m, 1);
  EXPECT_FLOAT_EQ(out[0], 1.0f) << "three halves clip to full scale";
  m.remove(quiet);
  // The voice belongs to the mixer and is gone after remove(), so the pointer is cleared to
  // prevent further use.
  quiet = nullptr;
  EXPECT_FLOAT_EQ(run(m, 1)[0], 1.0f);
}

TEST(MixerTest, AClipEndsOrLoopsAtItsLastSample) {
  Mixer m(100);
  Mixer::Voice* once = m.add();
  once->clip = clip(100, 1, {16384, 16384, 16384});
  once->playing = true;
  auto out = run(m, 5);
  // Index 4 is the left side of the third frame, the clip's last sample; index 6 is the fourth
  // frame.
  EXPECT_FLOAT_EQ(out[4], kHalf);
  EXPECT_FLOAT_EQ(out[6], 0) << "silence after the end";
  EXPECT_FALSE(once->playing);
  EXPECT_EQ(once->position, 0);

  once->loop = true;
  once->playing = true;
  once->position = 1;
  run(m, 5);  // 1, 2, 0, 1, 2
  EXPECT_TRUE(once->playing);
  // The position rests at the clip's length and wraps only when another frame is mixed: that one
  // plays sample 0 and leaves the position at 1.
  EXPECT_DOUBLE_EQ(once->position, 3) << "the next frame wraps to the start";
  run(m, 1);
  EXPECT_DOUBLE_EQ(once->position, 1);
}
