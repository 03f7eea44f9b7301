/*
 * Blends between the faded-out and faded-in colours by an interpolator's value and writes the
 * result to a sprite or, without one, to a text. onCreate picks the target and builds the
 * interpolator, so it must run before FadeIn, FadeOut or UpdateInterpolationTime, which use the
 * pointer unchecked. onUpdate then advances a running fade, and the interpolator's change of
 * direction marks its end, where the style decides whether to stop or fade back.
 */
#include "src/ui/clMenuColorFader.h"

#include "engine/platform/Log.h"

void clMenuColorFader::onCreate() {
  currentState = previousState = initialState;
  if (!fadeSprite) fadeSprite = getComponent<engine::SpriteRenderer>();
  if (fadeSprite) {
    targetIsSprite = true;
  } else {
    if (!textObject) textObject = getComponent<engine::TextMesh>();
    if (!textObject)
      engine::log("ERROR: No sprite or Textmesh found!");
    else
      targetIsSprite = false;
  }
  interpolator = std::make_unique<clInterpolator>(interpolationTime, 0.0f, 0.0f);
  interpolator->start();
  loopCount = 0;
  // The starting colour is the opposite end of the coming fade, so the first frame does not jump.
  // With STATE_IDLE the target keeps its own colour.
  if (initialState == STATE_FADE_OUT) {
    mShow(fadedInColor);
    previousState = STATE_FADE_OUT;
  } else if (initialState == STATE_FADE_IN) {
    mShow(fadedOutColor);
    previousState = STATE_FADE_IN;
  }
}

void clMenuColorFader::mShow(engine::Color c) {
  if (targetIsSprite) {
    if (fadeSprite) fadeSprite->color = c;
  } else if (textObject) {
    textObject->color = c;
  }
}

// Restarts the interpolator's sweep without touching its times.
void clMenuColorFader::mStart(STATE aState, bool bypassLoopCountReset) {
  interpolator->reset();  // value, wave state and elapsed time 0, direction up; times kept
  interpolator->start();
  currentState = aState;
  // STYLE_LOOP_ONCE passes true for its return fade; a count reset there would make it turn back
  // without end.
  if (!bypassLoopCountReset) loopCount = 0;
}

void clMenuColorFader::FadeIn(bool bypassLoopCountReset) { mStart(STATE_FADE_IN, bypassLoopCountReset); }
void clMenuColorFader::FadeOut(bool bypassLoopCountReset) { mStart(STATE_FADE_OUT, bypassLoopCountReset); }

void clMenuColorFader::SetFadedIn() {
  mShow(fadedInColor);
  currentState = STATE_IDLE;
  previousState = STATE_FADE_IN;
}

void clMenuColorFader::SetFadedOut() {
  mShow(fadedOutColor);
  currentState = STATE_IDLE;
  previousState = STATE_FADE_OUT;
}

void clMenuColorFader::UpdateInterpolationTime(float t) { interpolator->updateParameters(t, 0, 0); }

void clMenuColorFader::onUpdate() {
  if (DEBUG_FADE_IN_REQUEST) {
    DEBUG_FADE_IN_REQUEST = false;
    FadeIn(false);
  }
  if (DEBUG_FADE_OUT_REQUEST) {
    DEBUG_FADE_OUT_REQUEST = false;
    FadeOut(false);
  }
  if (currentState != STATE_FADE_IN && currentState != STATE_FADE_OUT) return;
  int r = interpolator->process();
  float v = interpolator->currentIntepolationValue;
  // The value starts again from 0 for both directions, so fading out swaps the two end colours
  // instead of running the value backwards.
  bool in = currentState == STATE_FADE_IN;
  engine::Color from = in ? fadedOutColor : fadedInColor;
  engine::Color to = in ? fadedInColor : fadedOutColor;
  engine::Color c;
  if (lerpRgb) {
    c = engine::Color(from.r + (to.r - from.r) * v, from.g + (to.g - from.g) * v,
                      from.b + (to.b - from.b) * v, from.a + (to.a - from.a) * v);
  } else {
    // Only the alpha moves; red, green and blue stay those of fadedInColor. Fading out from alpha
    // 1 to 0 at v = 0.25 gives 1 + (0 - 1) * 0.25 = 0.75.
    c = engine::Color(fadedInColor.r, fadedInColor.g, fadedInColor.b, from.a + (to.a - from.a) * v);
  }
  mShow(c);
  if (r != clInterpolator::DIR_CHANGED) return;
  switch (style) {
    case STYLE_DEFAULT:
      previousState = in ? STATE_FADE_IN : STATE_FADE_OUT;
      currentState = STATE_IDLE;
      break;
    case STYLE_LOOP:
      if (in)
        FadeOut(false);
      else
        FadeIn(false);
      break;
    case STYLE_LOOP_ONCE: {
      // The first fade finds 0 and starts the return; the return finds 1 and goes idle.
      int before = loopCount;
      loopCount += 1;
      if (before == 0) {
        if (in)
          FadeOut(true);
        else
          FadeIn(true);
      } else {
        currentState = STATE_IDLE;
      }
      break;
    }
  }
}
