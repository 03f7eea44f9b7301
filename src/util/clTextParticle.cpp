/*
 * Runs a text's life on one clock: activation fades it in, then updates count time, start the
 * fade-out once and destroy the object.
 */
#include "src/util/clTextParticle.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

void clTextParticle::onStart() {
  // currentState is kept, so an activation before onStart still counts.
  elapsedTime = 0;
  hasfadedOut = false;
}

void clTextParticle::Activate() {
  currentState = STATE_ACTIVE;
  if (colorFader) colorFader->FadeIn(false);
}

void clTextParticle::ActivateWithText(const std::string& theText) {
  if (txtText) txtText->text = theText;
  Activate();
}

void clTextParticle::onUpdate() {
  if (currentState != STATE_ACTIVE) return;
  elapsedTime += engine::time().deltaTime;
  if (!hasfadedOut && elapsedTime >= fadeOutTime) {
    if (colorFader) colorFader->FadeOut(false);
    hasfadedOut = true;
  }
  if (elapsedTime >= lifeTime) {
    currentState = STATE_DEAD;
    engine::destroy(&object());
  }
}
