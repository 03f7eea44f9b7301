/*
 * Holds the storage behind the game-wide registry, which other code reads and fills directly
 * through its static entries. The four holder entries own their clGenericHolder, while the others
 * are handles to components that live in the scene. A new entry needs a definition here, a reset
 * in mClear and a place in the process-state list at the end.
 */
#include "src/core/clGameRefs.h"

#include "engine/scene/ProcessState.h"

std::unique_ptr<clGenericHolder<clMainCamera>> clGameRefs::pMainCamera;
std::unique_ptr<clGenericHolder<clMenuCamera>> clGameRefs::pMenuCamera;
std::unique_ptr<clGenericHolder<clMenuManager>> clGameRefs::pMenuManager;
engine::Ref<clLoader> clGameRefs::pLoader;
engine::Ref<clSoundManager> clGameRefs::pSoundManager;
engine::Ref<clProfileManager> clGameRefs::pProfileManager;
engine::Ref<clAdManager> clGameRefs::pAdManager;
engine::Ref<clPlayfield> clGameRefs::pPlayfield;
engine::Ref<clAssetManager> clGameRefs::pAssetManager;
engine::Ref<clGameManager> clGameRefs::pGameManager;
engine::Ref<clNewsManager> clGameRefs::pNewsManager;
engine::Ref<clLevelManager> clGameRefs::pLevelManager;
engine::Ref<clPathManager> clGameRefs::pPathManager;
std::unique_ptr<clGenericHolder<clEngine>> clGameRefs::pEngine;

// Dropping a holder also drops the plain transform pointer it keeps, so fetch holders afresh after
// this call.
void clGameRefs::mClear() {
  pMainCamera.reset();
  pMenuCamera.reset();
  pMenuManager.reset();
  pLoader.reset();
  pSoundManager.reset();
  pProfileManager.reset();
  pAdManager.reset();
  pPlayfield.reset();
  pAssetManager.reset();
  pGameManager.reset();
  pNewsManager.reset();
  pLevelManager.reset();
  pPathManager.reset();
  pEngine.reset();
}
// Names the same entries that mClear empties.
QUORVANE_PROCESS_STATE(pMainCamera, pMenuCamera, pMenuManager, pLoader, pSoundManager, pProfileManager,
                       pAdManager, pPlayfield, pAssetManager, pGameManager, pNewsManager, pLevelManager,
                       pPathManager, pEngine) {
  clGameRefs::mClear();
}
