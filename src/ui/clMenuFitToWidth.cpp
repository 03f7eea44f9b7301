/*
 * Measures the menu camera's view on each late update and rewrites the scale, always from the one
 * cached at creation, so repeated changes don't build up.
 */
#include "src/ui/clMenuFitToWidth.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "src/core/clGameRefs.h"
#include "src/ui/clMenuCamera.h"

void clMenuFitToWidth::onCreate() {
  pBaseScale = transform().localScale();
  pApplied = 1;
  onLateUpdate();
}

float clMenuFitToWidth::mFitScale() const {
  if (!clGameRefs::pMenuCamera || !clGameRefs::pMenuCamera->pScript || referenceWidth <= 0) return 1;
  const engine::Ref<engine::Camera>& cam = clGameRefs::pMenuCamera->pScript->pCamera;
  if (!cam) return 1;
  // Orthographic size is half the view's height: 5 at aspect 0.5625 gives 5.625, a factor of 0.75.
  const float width = 2 * cam->orthographicSize * cam->aspect();
  return std::min(1.0f, width / referenceWidth);
}

void clMenuFitToWidth::onLateUpdate() {
  const float s = mFitScale();
  if (s == pApplied) return;
  pApplied = s;
  transform().setLocalScale(pBaseScale * s);
}
