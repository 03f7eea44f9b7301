/*
 * Interpolates the scale one leg at a time. ScaleIn and ScaleOut restart the interpolator and set
 * the state, and onUpdate applies the value until DIR_CHANGED ends the leg; the style then stops
 * or chains the opposite leg. loopCount tells a first leg from a second, so calls that continue a
 * run pass true to keep it.
 */
#include "src/ui/clMenuScaler.h"

void clMenuScaler::onCreate() {
  currentState = initialState;
  if (!scaleSprite) scaleSprite = &object();
  interpolator = std::make_unique<clInterpolator>(interpolationTime, 0.0f, interpolationLoopDelay);
  loopCount = 0;
  // Start at the end that the first leg leaves from.
  if (initialState == STATE_SCALE_OUT) mSetScale(scaledInScale);
  if (initialState == STATE_SCALE_IN) mSetScale(scaledOutScale);
}

void clMenuScaler::mSetScale(engine::Vector3 s) {
  if (scaleSprite) scaleSprite->transform().setLocalScale(s);
}

void clMenuScaler::ScaleIn(bool bypassLoopCountReset) {
  if (!bypassLoopCountReset) loopCount = 0;
  interpolator->updateParameters(interpolationTime, 0, interpolationLoopDelay);
  interpolator->reset();
  interpolator->start();
  currentState = STATE_SCALE_IN;
}

void clMenuScaler::ScaleOut(bool bypassLoopCountReset) {
  if (!bypassLoopCountReset) loopCount = 0;
  float time = interpolationTime, delay = interpolationLoopDelay;
  if (style == STYLE_OVERSHOT && proportionalOvershotTime) {
    // With overshot 0.2 and interpolationTime 0.3 this leg takes 0.06, a short settle after the
    // long way in.
    time = overshot * interpolationTime;
    delay = overshot * interpolationLoopDelay;
  }
  interpolator->updateParameters(time, 0, delay);
  interpolator->reset();
  interpolator->start();
  currentState = STATE_SCALE_OUT;
}

void clMenuScaler::SetScaledIn() {
  mSetScale(scaledInScale);
  currentState = STATE_IDLE;
}

void clMenuScaler::SetScaledOut() {
  mSetScale(scaledOutScale);
  currentState = STATE_IDLE;
}

void clMenuScaler::onUpdate() {
  if (DEBUG_SCALE_IN_REQUEST) {
    DEBUG_SCALE_IN_REQUEST = false;
    ScaleIn(false);
  }
  if (DEBUG_SCALE_OUT_REQUEST) {
    DEBUG_SCALE_OUT_REQUEST = false;
    ScaleOut(false);
  }
  if (currentState != STATE_SCALE_IN && currentState != STATE_SCALE_OUT) return;
  int r = interpolator->process();
  float v = interpolator->currentIntepolationValue;
  const engine::Vector3 in = scaledInScale, out = scaledOutScale;
  // With in 1, out 0 and overshot 0.2, ScaleIn goes 0 to 1.2, then 1.2 to 1 under STATE_SCALE_OUT.
  // ScaleOut goes 1 to 1.2, then 1.2 to 0 under STATE_SCALE_IN, so on the second leg the state
  // names the opposite of the visible result.
  const engine::Vector3 inPlus = in + engine::Vector3(overshot, overshot, overshot);
  engine::Vector3 from, to;
  bool over = style == STYLE_OVERSHOT;
  if (currentState == STATE_SCALE_IN) {
    from = !over ? out : (loopCount == 0 ? out : inPlus);
    to = !over ? in : (loopCount == 0 ? inPlus : out);
  } else {
    from = !over ? in : (loopCount == 0 ? in : inPlus);
    to = !over ? out : (loopCount == 0 ? inPlus : in);
  }
  mSetScale(engine::Vector3::lerpUnclamped(from, to, v));
  if (r != clInterpolator::DIR_CHANGED) return;
  bool scalingIn = currentState == STATE_SCALE_IN;
  switch (style) {
    case STYLE_DEFAULT:
      currentState = STATE_IDLE;
      break;
    case STYLE_LOOP:
      if (scalingIn)
        ScaleOut(false);
      else
        ScaleIn(false);
      break;
    // Either start gives one round trip: in then out ends with loopCount 2, and so does out then
    // in.
    case STYLE_LOOP_ONCE:
      if (scalingIn) {
        loopCount += 1;
        if (loopCount < 2)
          ScaleOut(true);
        else
          currentState = STATE_IDLE;
      } else {
        int before = loopCount;
        loopCount += 1;
        if (before == 0)
          ScaleIn(true);
        else
          currentState = STATE_IDLE;
      }
      break;
    case STYLE_OVERSHOT:
      if (loopCount == 0) {
        loopCount = 1;
        if (scalingIn)
          ScaleOut(true);
        else
          ScaleIn(true);
      } else {
        currentState = STATE_IDLE;
      }
      break;
  }
}
