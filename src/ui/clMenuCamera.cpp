/*
 * Publishes the menu camera through clGameRefs on creation, then on start measures its view and
 * enlarges it if the race camera's aspect is a tall one. Without a race camera the tall check is
 * skipped.
 */
#include "src/ui/clMenuCamera.h"

#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameRefs.h"
#include "src/race/clMainCamera.h"

bool clMenuCamera::isIphoneX = false;
QUORVANE_PROCESS_STATE(isIphoneX) { clMenuCamera::isIphoneX = false; }

void clMenuCamera::onCreate() {
  // A new menu camera measures the screen afresh.
  isIphoneX = false;
  pTransform = &transform();
  pCamera = getComponent<engine::Camera>();
  engine::SceneObject* holder = engine::findObject("MenuCamera");
  if (!holder) holder = &object();
  clGameRefs::pMenuCamera = std::make_unique<clGenericHolder<clMenuCamera>>();
  clGameRefs::pMenuCamera->mAssign(*holder);
}

void clMenuCamera::mSetViewSize() {
  if (!pCamera) return;
  // orthographicSize is half the height: 5 at an aspect of 0.75 gives a view 10 high and 7.5 wide.
  pViewSize.pHeight = 2 * pCamera->orthographicSize;
  pViewSize.pWidth = pViewSize.pHeight * pCamera->aspect();
  if (!clGameRefs::pMainCamera || !clGameRefs::pMainCamera->pScript) return;
  const engine::Ref<engine::Camera>& race = clGameRefs::pMainCamera->pScript->pCamera;
  if (!race) return;
  const float aspect = race->aspect();
  // Width over height: 9:19.5 is about 0.4615 and counts as tall, 9:16 is 0.5625 and does not.
  if (aspect >= cTALL_ASPECT_MIN && aspect <= cTALL_ASPECT_MAX) {
    isIphoneX = true;
    engine::log("iPhone X detected");
    pCamera->orthographicSize = cTALL_ORTHOGRAPHIC_SIZE;
  }
}
