#pragma once
// The registry of the live managers and components. Entries are filled during start-up and by
// the components that register themselves; callers take an entry as present once start-up
// created it. Component entries are handles: they read as empty once the component is gone.
#include <memory>

#include "engine/scene/Ref.h"
#include "src/core/clGenericHolder.h"

class clMainCamera;
class clMenuCamera;
class clMenuManager;
class clLoader;
class clSoundManager;
class clProfileManager;
class clAdManager;
class clPlayfield;
class clAssetManager;
class clGameManager;
class clNewsManager;
class clLevelManager;
class clPathManager;
class clEngine;

class clGameRefs {
 public:
  static std::unique_ptr<clGenericHolder<clMainCamera>> pMainCamera;
  static std::unique_ptr<clGenericHolder<clMenuCamera>> pMenuCamera;
  static std::unique_ptr<clGenericHolder<clMenuManager>> pMenuManager;
  static engine::Ref<clLoader> pLoader;
  static engine::Ref<clSoundManager> pSoundManager;
  static engine::Ref<clProfileManager> pProfileManager;
  static engine::Ref<clAdManager> pAdManager;
  static engine::Ref<clPlayfield> pPlayfield;
  static engine::Ref<clAssetManager> pAssetManager;
  static engine::Ref<clGameManager> pGameManager;
  static engine::Ref<clNewsManager> pNewsManager;
  static engine::Ref<clLevelManager> pLevelManager;
  static engine::Ref<clPathManager> pPathManager;
  static std::unique_ptr<clGenericHolder<clEngine>> pEngine;

  // Empties every entry (a new headless game in the tests starts from nothing).
  static void mClear();
};
