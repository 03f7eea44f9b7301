#pragma once
// A ping-pong value generator stepped once per frame by its owner: waits a start delay, sweeps
// a value 0 -> 1, holds it, sweeps back 1 -> 0, holds, and so on. Each end is reported once, in
// the step that reaches it. While the game is paused (time scale 0) a step counts as 0.016 s.
#include "engine/math/Vector.h"

class clInterpolator {
 public:
  static constexpr int INTERPOLATING = 0;
  static constexpr int DIR_CHANGED = 1;  // reached 1 moving up
  static constexpr int COMPLETED = 2;    // reached 0 moving down
  static constexpr int STATE_RUNNING = 1;
  static constexpr int STATE_PAUSED = 0;

  float interpolationTime = 0;  // seconds for one sweep

 private:
  float internalInterpolationCurrentValue = 0;
  float waveDelay = 0;
  float waveStartDelay = 0;
  int waveState = 0;  // 0 start delay, 1 sweeping, 2 holding at an end
  float waveElapsedTime = 0;

 public:
  int currentState = STATE_RUNNING;
  float currentIntepolationValue = 0;  // what owners read, in [0, 1]
  float waveDirection = 1;

  clInterpolator(float interpolationTime_, float waveDelay_, float waveStartDelay_);

  int process();
  void reset();
  void pause() { currentState = STATE_PAUSED; }
  void start() { currentState = STATE_RUNNING; }
  void updateParameters(float interpolationTime_, float waveDelay_, float waveStartDelay_);
  void setElapsedTime(float elapsed) { waveElapsedTime = elapsed; }
  float getElapsedTime() const { return waveElapsedTime; }
  void setInterpolationValue(float v) { internalInterpolationCurrentValue = v; }

  // --- curves (x normally in [0, 1]) ---------------------------------------------------------
  static float LinearToSquareInterpolation(float linearValue);          // 1 - (2x - 1)^2
  static float LinearToSquareInvertedInterpolation(float linearValue);  // (2x - 1)^2
  static float LinearToCosInterpolation(float linearValue);             // 0.5 - 0.5 cos(3.14 x)
  static float LinearToCosInvertedInterpolation(float linearValue);     // 0.5 + 0.5 cos(3.14 x)
  static float LinearToCosDoubleCycleInterpolation(float linearValue);  // 0.5 - 0.5 cos(6.28 x)

  // --- unclamped vector interpolation --------------------------------------------------------
  static engine::Vector3 LerpEx(engine::Vector3 a, engine::Vector3 b, float t);
  static engine::Vector3 Lerp2DEx(engine::Vector3 a, engine::Vector3 b, float t);  // z is 0
};
