#pragma once
// Scalar helpers used all over the game: clamps, interpolation, approach and wrap-around.
#include <algorithm>
#include <cmath>

namespace engine::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

// Linear interpolation with t clamped to [0, 1].
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// Linear interpolation with t taken as given (extrapolates outside [0, 1]).
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }
// Hermite ease from a to b: a + (b - a) * (3t^2 - 2t^3), t clamped.
inline float smoothStep(float a, float b, float t) {
  t = clamp01(t);
  float s = t * t * (3.0f - 2.0f * t);
  return a + (b - a) * s;
}
// Moves current towards target by at most maxDelta, never overshooting.
inline float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Wraps t into [0, length).
inline float repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  float r = t - std::floor(t / length) * length;
  return r >= length ? 0.0f : r;
}
// Bounces t between 0 and length.
inline float pingPong(float t, float length) {
  t = repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Shortest signed difference from a to b in degrees, in (-180, 180].
inline float deltaAngle(float a, float b) {
  float d = repeat(b - a, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
// Equality within a tolerance that scales with the magnitude of the values.
inline bool approximately(float a, float b) {
  float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(1e-6f * scale, kEpsilon * 8.0f);
}
inline float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

}  // namespace engine::mathf
