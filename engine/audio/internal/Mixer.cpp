/*
 * Sums the voices that can be heard into one block of output. mix() clears the block, has
 * mixVoice() add each voice in turn and clamps only after the last, so that loud voices can still
 * cancel each other out. A voice's position carries over from one block to the next.
 */
#include "engine/audio/internal/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Voice* Mixer::add() {
  voices_.push_back(std::make_unique<Voice>());
  return voices_.back().get();
}

void Mixer::remove(Voice* voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const auto& v) { return v.get() == voice; });
  if (it != voices_.end()) voices_.erase(it);
}

void Mixer::mix(float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * size_t(std::max(frames, 0)), 0.0f);
  for (const auto& v : voices_)
    if (v->playing && !v->paused && v->clip && v->clip->samples() > 0) mixVoice(*v, stereo, frames);
  for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

void Mixer::mixVoice(Voice& v, float* stereo, int frames) const {
  const AudioClip& clip = *v.clip;
  const int16_t* data = clip.data().data();
  const int n = clip.samples(), channels = clip.channels();
  const double step = double(clip.frequency()) / rate_ * std::fabs(v.pitch);
  const float gain = v.volume / 32768.0f;
  double pos = v.position;
  for (int i = 0; i < frames; ++i) {
    // Tested before the clip is read, so index a stays below n. With n = 100, a looping voice at
    // 100.5 goes on at 0.5.
    if (pos >= n) {
      if (!v.loop || step <= 0) {
        v.playing = false;
        v.position = 0;
        return;
      }
      pos = std::fmod(pos, double(n));
    }
    // At the last sample a loop blends towards sample 0; a single run holds its last value.
    int a = int(pos), b = a + 1 < n ? a + 1 : (v.loop ? 0 : a);
    float t = float(pos - a);
    const int16_t* sa = data + size_t(a) * channels;
    const int16_t* sb = data + size_t(b) * channels;
    float left = sa[0] + (sb[0] - sa[0]) * t;
    float right = channels == 2 ? sa[1] + (sb[1] - sa[1]) * t : left;
    stereo[2 * i] += left * gain;
    stereo[2 * i + 1] += right * gain;
    pos += step;
  }
  v.position = pos;
}

}  // namespace engine
