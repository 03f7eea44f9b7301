/*
 * Steps the backdrop from fade-in through idle and fade-out to its removal, asking the fader
 * whether each fade has ended; without a fader the steps pass at once.
 */
#include "src/ui/clFadeShadow.h"

#include "engine/scene/Scene.h"
#include "src/ui/clMenuManager.h"

void clFadeShadow::onStart() {
  if (clMenuManager* manager = clMenuManager::GetInstance())
    transform().setParent(&manager->transform(), true);
  currentState = STATE_FADE_IN;
  if (fader) fader->FadeIn(false);
}

void clFadeShadow::onUpdate() {
  switch (currentState) {
    case STATE_FADE_IN:
      if (!fader || fader->IsIdle()) currentState = STATE_IDLE;
      break;
    case STATE_IDLE:
      // A request made during the fade-in stays set and is served here afterwards.
      if (!fadeOutWasRequested) break;
      if (fader) fader->FadeOut(false);
      currentState = STATE_FADE_OUT;
      break;
    case STATE_FADE_OUT:
      if (fader && !fader->IsIdle()) break;
      // Leaving STATE_FADE_OUT keeps the delayed removal from being requested again on later
      // frames.
      currentState = STATE_WAIT_DIE;
      engine::destroy(&object(), 0.1f);
      break;
    default:
      break;
  }
}
