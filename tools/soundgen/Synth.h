#pragma once
// A tiny synthesiser for the game's clips: tones with envelopes and pitch sweeps, filtered
// noise, and a 16-bit mono WAV writer. A looping buffer wraps what is written past its end to
// its start, so a piece rendered into it loops without a seam.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;

enum class Wave { Sine, Soft, Triangle, Bell, Pulse };

struct Envelope {
  float attack = 0.005f;  // seconds to full level
  float decay = 0.2f;     // seconds for the level to fall by about two thirds towards sustain
  float sustain = 0.0f;   // level kept after the decay
  float release = 0.03f;  // seconds to silence at the end of the note
};

class Buffer {
 public:
  Buffer(double seconds, bool loop);
  void add(long index, float value);
  size_t size() const { return samples_.size(); }
  std::vector<float>& samples() { return samples_; }
  bool loops() const { return loop_; }

 private:
  std::vector<float> samples_;
  bool loop_;
};

// A tone from start for dur seconds, gliding exponentially from hz0 to hz1.
void tone(Buffer& b, double start, double dur, float hz0, float hz1, float amp, Wave wave, Envelope env);
// Noise shaped by the envelope; tone (0..1) is the brightness of a one-pole filter, and highpass
// removes the low rumble.
void noise(Buffer& b, double start, double dur, float amp, float brightness, bool highpass, Envelope env,
           uint32_t seed);
float midiHz(float midi);
// Scales to the given peak; soft-limits anything above it first.
void normalize(Buffer& b, float peak);
// Short fades at both ends of a one-shot clip, so it starts and stops at zero.
void fadeEdges(Buffer& b, double seconds);
bool writeWav(const std::string& path, Buffer& b);

}  // namespace soundgen
