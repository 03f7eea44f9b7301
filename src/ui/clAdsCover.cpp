/*
 * Waits more than one second before reading isIphoneX, then shifts the cover at most once and
 * disables itself.
 */
#include "src/ui/clAdsCover.h"

#include "engine/scene/Time.h"
#include "src/ui/clMenuCamera.h"

void clAdsCover::onUpdate() {
  elapsedTime += engine::time().deltaTime;
  if (elapsedTime <= 1.0f) return;
  if (clMenuCamera::isIphoneX && adsCover)
    adsCover->transform().translate({0, -0.75f, 0}, engine::Space::Self);
  setEnabled(false);
}
