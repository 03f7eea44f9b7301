/*
 * Maps a clamped value to a scale between scaleEmpty and scaleFull and writes it to the transform
 * of the sprite found at creation.
 */
#include "src/ui/clMenuGauge.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"

void clMenuGauge::onCreate() {
  engine::SceneObject& t = target ? *target : object();
  sprite = t.getComponent<engine::SpriteRenderer>();
  if (!sprite)
    engine::log(
        "ERROR: No target sprite assigned, or the gameobject does not have a sprite renderer component!");
}

void clMenuGauge::SetValue(float val) {
  value = engine::mathf::clamp01(val);
  UpdateGauge();
}

void clMenuGauge::UpdateGauge() {
  if (!sprite) return;
  // With scaleEmpty 0.2 and scaleFull 1, a value of 0.5 gives 0.6.
  float s = engine::mathf::lerp(scaleEmpty, scaleFull, value);
  engine::Transform& t = sprite->transform();
  engine::Vector3 scale = t.localScale();
  if (gaugeType == HORIZONTAL)
    scale.x = s;
  else
    scale.y = s;
  t.setLocalScale(scale);
}
