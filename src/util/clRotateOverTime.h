#pragma once
// Turns an object at a steady rate per axis, from the engine's time since start.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class clRotateOverTime : public engine::Component {
 public:
  engine::Vector3 rotationVector;  // degrees per second per axis
  bool randomDirection = false;
  bool local = false;
  engine::Vector3 initialRotation;
  float rotationDirection = 1;

 protected:
  void onStart() override;
  void onUpdate() override;
};
