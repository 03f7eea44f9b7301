/*
 * Advances the cube's angle by 45 degrees a second, scaled by frame time, and logs its world angle
 * each frame.
 */
#include "src/objects/clEnvio.h"

#include "engine/platform/Log.h"
#include "engine/scene/Time.h"

void clEnvio::mEnabled(bool) { pEnabled = true; }

void clCube::onUpdate() {
  pAngle += 45.0f * engine::time().deltaTime;
  pTransform->setLocalEulerAngles({0, pAngle, 0});
  if (pAngle > 300) engine::log("WTF!!!");
  engine::log("Angle: " + std::to_string(pTransform->eulerAngles().y));
}
