#pragma once
// A damped spring in two dimensions: p1 is pulled towards pTarget (p0 plus a rest offset) and
// comes to rest exactly on it once close enough and slow enough.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class clSpring2D : public engine::Component {
 public:
  enum SPRING_STATE { STATE_IDLE = 0, STATE_MOVING = 1 };

  SPRING_STATE currentState = STATE_IDLE;
  engine::Vector2 p0;  // anchor
  engine::Vector2 p1;  // current position
  float dampFactor = 0.8f;
  float springForce = 2.0f;
  float nearRadius = 0.2f;
  engine::Vector2 restDist;
  engine::Vector2 pTarget;
  engine::Vector2 energy;
  float tolerance = 0.01f;
  bool isNearRadius = false;

  void Process();  // one integration step
  void SetP0(engine::Vector2 p0_);
  void SetP1(engine::Vector2 p1_);
  void SetParams(engine::Vector2 p0_, engine::Vector2 p1_, engine::Vector2 restDist_, float dampFactor_,
                 float springForce_, float tolerance_);
  bool IsIdle() const { return currentState == STATE_IDLE; }
  bool IsInsideNearRadius() const { return isNearRadius; }

 protected:
  void onCreate() override;
};
