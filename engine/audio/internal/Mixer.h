#pragma once
// The software mixer behind the desktop's sound device: each voice's clip is resampled to the
// output rate at the voice's pitch (linear between neighbouring samples), scaled by its volume
// and added into interleaved stereo floats; a mono clip plays on both sides. The device's
// thread calls mix(); whoever changes voices meanwhile holds the device's lock.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Mixer {
 public:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // samples into the clip
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playing = false;  // started and not finished (a paused voice is still playing)
    bool paused = false;
  };

  explicit Mixer(int outputRate) : rate_(outputRate) {}
  int outputRate() const { return rate_; }
  // A voice the mixer reads until remove(); the pointer stays valid until then.
  Voice* add();
  void remove(Voice* voice);
  // Fills frames stereo frames (2 * frames floats) with every unpaused voice, clamped to
  // [-1, 1]; a voice that does not loop stops at its clip's end, its position back at 0.
  void mix(float* stereo, int frames);

 private:
  int rate_;
  std::vector<std::unique_ptr<Voice>> voices_;
  void mixVoice(Voice& v, float* stereo, int frames) const;
};

}  // namespace engine
