/*
 * Looks up both splashes once, then switches each object by its x scale, with a first pass at
 * creation so shrunken splashes start hidden.
 */
#include "src/race/clPaddleSplashes.h"

void clPaddleSplashes::onCreate() {
  pSplashes = {transform().find("SplashL"), transform().find("SplashR")};
  onLateUpdate();
}

// After the animator has set this frame's sizes.
void clPaddleSplashes::onLateUpdate() {
  for (const engine::Ref<engine::Transform>& s : pSplashes) {
    if (!s) continue;
    const bool seen = s->localScale().x > cVISIBLE_SCALE;
    if (s->object().activeSelf() != seen) s->object().setActive(seen);
  }
}
