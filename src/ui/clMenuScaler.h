/*
 * Keeps two end scales, a style and the current state; starting a leg sets the state, and the
 * update works on it until the style lets it go idle.
 */
#pragma once
// Scales an element in, out, in loops or with an overshoot, timed by an interpolator.
//
//   { "type": "clMenuScaler", "initialState": 1, "style": 3, "overshot": 0.2, "interpolationTime": 0.3 }
#include <memory>

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"
#include "src/util/clInterpolator.h"

class clMenuScaler : public engine::Component {
 public:
  enum STATE {
    STATE_SCALE_IN = 0,
    STATE_IDLE = 1,
    STATE_SCALE_OUT = 2,
    STATE_OVERSHOT_IN = 3,
    STATE_OVERSHOT_OUT = 4
  };
  enum STYLE { STYLE_DEFAULT = 0, STYLE_LOOP = 1, STYLE_LOOP_ONCE = 2, STYLE_OVERSHOT = 3 };

  STATE initialState = STATE_IDLE;
  STYLE style = STYLE_DEFAULT;
  STATE currentState = STATE_IDLE;
  engine::Ref<engine::SceneObject> scaleSprite;  // own object when not set
  engine::Vector3 scaledOutScale = {0, 0, 0};
  engine::Vector3 scaledInScale = {1, 1, 1};
  // Added to each axis of scaledInScale for the peak.
  float overshot = 0;
  // Makes ScaleOut multiply its time and delay by overshot in STYLE_OVERSHOT.
  bool proportionalOvershotTime = false;
  float interpolationTime = 1.0f;
  float interpolationLoopDelay = 0;
  // Made in onCreate; ScaleIn and ScaleOut use it unchecked, so they must not be called earlier.
  std::unique_ptr<clInterpolator> interpolator;
  int loopCount = 0;
  bool DEBUG_SCALE_OUT_REQUEST = false;
  bool DEBUG_SCALE_IN_REQUEST = false;

  void ScaleIn(bool bypassLoopCountReset);
  void ScaleOut(bool bypassLoopCountReset);
  void SetScaledIn();
  void SetScaledOut();
  // A looping style never reports idle, even after SetScaledIn or SetScaledOut stopped it.
  bool IsIdle() const { return style != STYLE_LOOP && currentState == STATE_IDLE; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void mSetScale(engine::Vector3 s);
};
