/*
 * Drives a value back and forth between 0 and 1 through a small state machine. The owner calls
 * process() each frame, reads currentIntepolationValue and reacts to the returned code. The static
 * curves reshape such a linear value and keep no state.
 */
#include "src/util/clInterpolator.h"

#include <cmath>

#include "engine/scene/Time.h"

clInterpolator::clInterpolator(float interpolationTime_, float waveDelay_, float waveStartDelay_)
    : interpolationTime(interpolationTime_), waveDelay(waveDelay_), waveStartDelay(waveStartDelay_) {}

int clInterpolator::process() {
  // Nothing advances while paused, so the value and both timers resume where they stopped.
  if (currentState == STATE_PAUSED) return INTERPOLATING;
  const engine::Time& t = engine::time();
  const float step = t.timeScale == 0.0f ? 0.016f : t.deltaTime;

  if (waveState == 0) {
    currentIntepolationValue = 0;
    waveElapsedTime += step;
    if (waveElapsedTime < waveStartDelay) return INTERPOLATING;
    waveState = 1;
    waveElapsedTime = 0;
  }

  int result = INTERPOLATING;
  if (waveState == 1) {
    // The end tests below compare waveDirection exactly, so it must be 1 or -1.
    internalInterpolationCurrentValue += step / interpolationTime * waveDirection;
    if (waveDirection == 1.0f && internalInterpolationCurrentValue >= 1.0f) {
      internalInterpolationCurrentValue = currentIntepolationValue = 1.0f;
      waveState = 2;
      result = DIR_CHANGED;
    } else if (waveDirection == -1.0f && internalInterpolationCurrentValue <= 0.0f) {
      internalInterpolationCurrentValue = currentIntepolationValue = 0.0f;
      waveState = 2;
      result = COMPLETED;
    } else {
      currentIntepolationValue = internalInterpolationCurrentValue;
      return INTERPOLATING;
    }
  }

  // The step that reaches an end also counts towards the hold. With a 1 s sweep, 0.5 s hold and
  // 0.25 s steps, call 4 returns DIR_CHANGED, call 5 turns the direction and call 6 gives 0.75. If
  // waveDelay is no longer than one step, waveDirection has already flipped when the end is
  // reported.
  if (waveState == 2) {
    currentIntepolationValue = waveDirection > 0 ? 1.0f : 0.0f;
    waveElapsedTime += step;
    if (waveElapsedTime >= waveDelay) {
      waveState = 1;
      waveElapsedTime = 0;
      waveDirection = -waveDirection;
    }
  }
  return result;
}

// Leaves currentState alone: a paused interpolator stays paused until start().
void clInterpolator::reset() {
  internalInterpolationCurrentValue = 0;
  waveState = 0;
  waveElapsedTime = 0;
  currentIntepolationValue = 0;
  waveDirection = 1;
}

void clInterpolator::updateParameters(float interpolationTime_, float waveDelay_, float waveStartDelay_) {
  interpolationTime = interpolationTime_;
  waveDelay = waveDelay_;
  waveStartDelay = waveStartDelay_;
  reset();
}

// Peaks mid-sweep: x = 0.25 gives 0.75, x = 0.5 gives 1, and both ends give 0.
float clInterpolator::LinearToSquareInterpolation(float x) {
  const float d = 2.0f * x - 1.0f;
  return 1.0f - d * d;
}

float clInterpolator::LinearToSquareInvertedInterpolation(float x) {
  const float d = 2.0f * x - 1.0f;
  return d * d;
}

float clInterpolator::LinearToCosInterpolation(float x) { return 0.5f - 0.5f * std::cos(3.14f * x); }

float clInterpolator::LinearToCosInvertedInterpolation(float x) { return 0.5f + 0.5f * std::cos(3.14f * x); }

float clInterpolator::LinearToCosDoubleCycleInterpolation(float x) {
  return 0.5f - 0.5f * std::cos(2.0f * 3.14f * x);
}

engine::Vector3 clInterpolator::LerpEx(engine::Vector3 a, engine::Vector3 b, float t) {
  return {b.x * t + a.x * (1 - t), b.y * t + a.y * (1 - t), b.z * t + a.z * (1 - t)};
}

engine::Vector3 clInterpolator::Lerp2DEx(engine::Vector3 a, engine::Vector3 b, float t) {
  return {b.x * t + a.x * (1 - t), b.y * t + a.y * (1 - t), 0.0f};
}
