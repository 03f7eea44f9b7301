/*
 * Moves p1 towards pTarget by a damped spring, one step per Process() call, until it snaps onto
 * the target and goes idle. The setters start it again by setting STATE_MOVING, and energy carries
 * the damped velocity from step to step.
 */
#include "src/ui/clSpring2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.h"

void clSpring2D::onCreate() {
  currentState = STATE_IDLE;
  restDist = {0, 0};
  pTarget = p0;
  tolerance = 0.01f;
}

void clSpring2D::Process() {
  if (currentState == STATE_IDLE) return;
  const engine::Time& t = engine::time();
  // At time scale 0 a fixed 0.016 s step keeps the spring moving; the 0.1 s cap limits the jump
  // after a long frame.
  float step = std::min(t.timeScale == 0.0f ? 0.016f : t.deltaTime, 0.1f);
  engine::Vector2 force = (pTarget - p1) * springForce;
  // From rest with a gap of 1, springForce 2 and dampFactor 0.8: v is 1.6, energy 1.28, and p1
  // moves by 3.6 * step.
  engine::Vector2 v = energy + force * dampFactor;
  energy = v * dampFactor;
  p1 = p1 + (force + v) * step;
  float d = engine::Vector2::distance(p1, pTarget);
  isNearRadius = d < nearRadius;
  if (d <= tolerance && std::fabs(energy.x) < tolerance && std::fabs(energy.y) < tolerance) {
    p1 = pTarget;
    energy = {0, 0};
    currentState = STATE_IDLE;
  }
}

void clSpring2D::SetP0(engine::Vector2 p0_) {
  p0 = p0_;
  pTarget = p0_ + restDist;
  energy = {0, 0};
  currentState = STATE_MOVING;
}

void clSpring2D::SetP1(engine::Vector2 p1_) {
  p1 = p1_;
  energy = {0, 0};
  currentState = STATE_MOVING;
}

void clSpring2D::SetParams(engine::Vector2 p0_, engine::Vector2 p1_, engine::Vector2 restDist_,
                           float dampFactor_, float springForce_, float tolerance_) {
  p0 = p0_;
  p1 = p1_;
  restDist = restDist_;
  dampFactor = dampFactor_;
  springForce = springForce_;
  tolerance = tolerance_;
  pTarget = p0_ + restDist_;
  currentState = STATE_MOVING;
}
