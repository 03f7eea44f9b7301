/*
 * Mixes tones and noise into a buffer of float samples and turns the result into a 16-bit mono
 * WAV. tone and noise shape each sample with envelopeAt and add it through Buffer::add, so layers
 * sum and may pass 1. Once the layers are in, normalize brings the sum to a known peak, fadeEdges
 * can ramp the ends, and writeWav clamps what still exceeds full scale.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace soundgen {
namespace {
constexpr double kTwoPi = 6.283185307179586;

float envelopeAt(const Envelope& e, double t, double dur) {
  if (t < 0 || t >= dur) return 0.0f;
  float level;
  if (t < e.attack) {
    level = static_cast<float>(t / e.attack);
  } else {
    double td = t - e.attack;
    level = e.sustain + (1.0f - e.sustain) * static_cast<float>(std::exp(-td / std::max(1e-4f, e.decay)));
  }
  // The release scales whatever level is left, so a note still sounding reaches zero without a
  // step.
  double left = dur - t;
  if (left < e.release) level *= static_cast<float>(left / e.release);
  return level;
}

float waveAt(Wave w, double phase, float env) {
  switch (w) {
    case Wave::Sine:
      return static_cast<float>(std::sin(phase));
    case Wave::Soft:
      return static_cast<float>(std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase)) *
             0.7f;
    case Wave::Triangle: {
      double x = std::fmod(phase / kTwoPi, 1.0);
      return static_cast<float>(x < 0.5 ? 4 * x - 1 : 3 - 4 * x);
    }
    // env sets the modulation depth, so the overtones die away with the note.
    case Wave::Bell:
      return static_cast<float>(std::sin(phase + 1.2 * env * std::sin(3.5 * phase)));
    case Wave::Pulse:  // a rounded square: odd harmonics 1, 3, 5, 7
      return static_cast<float>(std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5 +
                                std::sin(7 * phase) / 7) *
             0.8f;
  }
  return 0.0f;
}
}  // namespace

Buffer::Buffer(double seconds, bool loop)
    : samples_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f), loop_(loop) {}

void Buffer::add(long index, float value) {
  const long n = static_cast<long>(samples_.size());
  if (n == 0) return;
  if (loop_) {
    // % keeps the sign of a negative index, hence the correction: with n = 100, 105 lands on 5 and
    // -1 on 99.
    index %= n;
    if (index < 0) index += n;
  } else if (index < 0 || index >= n) {
    return;
  }
  samples_[static_cast<size_t>(index)] += value;
}

float midiHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

void tone(Buffer& b, double start, double dur, float hz0, float hz1, float amp, Wave wave, Envelope env) {
  const long first = std::lround(start * kRate);
  const long count = std::lround(dur * kRate);
  const double ratio = hz0 > 0 && hz1 > 0 ? std::log(static_cast<double>(hz1) / hz0) : 0.0;
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Equal times give equal pitch ratios: a sweep from 400 to 1600 Hz passes 800 halfway. Summing
    // the steps in phase keeps the wave continuous while hz changes.
    const double hz = hz0 * std::exp(ratio * (t / dur));
    const float e = envelopeAt(env, t, dur);
    b.add(first + i, amp * e * waveAt(wave, phase, e));
    phase += kTwoPi * hz / kRate;
    if (phase > 1e6) phase = std::fmod(phase, kTwoPi);
  }
}

void noise(Buffer& b, double start, double dur, float amp, float brightness, bool highpass, Envelope env,
           uint32_t seed) {
  const long first = std::lround(start * kRate);
  const long count = std::lround(dur * kRate);
  uint32_t state = seed * 747796405u + 2891336453u;
  float low = 0, prev = 0;
  const float k = std::clamp(brightness, 0.01f, 1.0f);
  for (long i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    low += k * (white - low);
    float v = low;
    if (highpass) {
      // The difference between neighbouring samples cancels slow movement and leaves the hiss.
      v = low - prev;
      prev = low;
      v *= 2.0f;
    }
    const double t = static_cast<double>(i) / kRate;
    b.add(first + i, amp * envelopeAt(env, t, dur) * v);
  }
}

void normalize(Buffer& b, float peak) {
  float m = 0;
  for (float s : b.samples()) m = std::max(m, std::fabs(s));
  if (m <= 0) return;
  const float g = peak / m;
  for (float& s : b.samples()) s *= g;
}

void fadeEdges(Buffer& b, double seconds) {
  auto& s = b.samples();
  // At most half the clip, so the two ramps cannot overlap.
  const size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
  if (!s.empty()) s.back() = 0.0f;
}

bool writeWav(const std::string& path, Buffer& b) {
  const auto& s = b.samples();
  const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the data
  // header make 36.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  for (float v : s) {
    const float c = std::clamp(v, -1.0f, 1.0f);
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  const std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose comes first in the test, so the file is closed after a short write too, and a failed
  // flush counts as an error.
  if (std::fclose(f) != 0 || !ok) return false;
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace soundgen
