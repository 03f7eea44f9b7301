#pragma once
// Scales a sprite along one axis to show a value between 0 and 1.
//
//   { "type": "clMenuGauge", "target": "@Bar", "gaugeType": 0, "scaleFull": 1, "scaleEmpty": 0 }
#include "engine/render/SpriteRenderer.h"

class clMenuGauge : public engine::Component {
 public:
  enum GAUGE_TYPE { HORIZONTAL = 0, VERTICAL = 1 };

  engine::Ref<engine::SceneObject> target;  // own object when not set
  GAUGE_TYPE gaugeType = HORIZONTAL;
  float value = 0;
  float scaleFull = 1;
  float scaleEmpty = 0;
  engine::Ref<engine::SpriteRenderer> sprite;
  bool debugPingPongValue = false;

  void SetValue(float val);  // clamped to 0..1
  void UpdateGauge();

 protected:
  void onCreate() override;
};
