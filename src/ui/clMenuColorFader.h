#pragma once
// Fades the colour (or only the alpha) of a sprite or a text between two colours, timed by an
// interpolator; once, in loops, or there and back once.
//
//   { "type": "clMenuColorFader", "initialState": 0, "interpolationTime": 0.5,
//     "fadedOutColor": "#FFFFFF00", "fadedInColor": "#FFFFFFFF", "lerpRgb": false }
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "src/util/clInterpolator.h"

class clMenuColorFader : public engine::Component {
 public:
  enum STATE { STATE_FADE_IN = 0, STATE_IDLE = 1, STATE_FADE_OUT = 2 };
  enum STYLE { STYLE_DEFAULT = 0, STYLE_LOOP = 1, STYLE_LOOP_ONCE = 2 };

  STATE initialState = STATE_FADE_IN;
  STYLE style = STYLE_DEFAULT;
  STATE currentState = STATE_FADE_IN;
  STATE previousState = STATE_FADE_IN;
  engine::Ref<engine::SpriteRenderer> fadeSprite;
  engine::Ref<engine::TextMesh> textObject;
  engine::Color fadedOutColor = {1, 1, 1, 0};
  engine::Color fadedInColor = {1, 1, 1, 1};
  bool lerpRgb = false;
  float interpolationTime = 1.0f;
  std::unique_ptr<clInterpolator> interpolator;
  int loopCount = 0;
  bool targetIsSprite = true;
  bool DEBUG_FADE_OUT_REQUEST = false;
  bool DEBUG_FADE_IN_REQUEST = false;

  void FadeIn(bool bypassLoopCountReset);
  void FadeOut(bool bypassLoopCountReset);
  void SetFadedIn();
  void SetFadedOut();
  bool IsIdle() const { return style != STYLE_LOOP && currentState == STATE_IDLE; }
  void UpdateInterpolationTime(float t);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void mShow(engine::Color c);
  void mStart(STATE aState, bool bypassLoopCountReset);
};
