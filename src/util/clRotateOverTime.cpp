/*
 * Recomputes the angles each frame from initialRotation and the engine's clock instead of adding
 * small turns, so rounding errors do not build up.
 */
#include "src/util/clRotateOverTime.h"

#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

void clRotateOverTime::onStart() {
  initialRotation = transform().eulerAngles();
  if (randomDirection) rotationDirection = engine::random::range(0, 2) == 0 ? -1.0f : 1.0f;
}

void clRotateOverTime::onUpdate() {
  float t = engine::time().time;
  // Tested first, so local has no effect when randomDirection is set.
  if (randomDirection)
    transform().setEulerAngles(initialRotation + rotationVector * t * rotationDirection);
  else if (local)
    transform().setLocalEulerAngles(initialRotation + rotationVector * t);
  else
    transform().setEulerAngles(initialRotation + rotationVector * t);
}
