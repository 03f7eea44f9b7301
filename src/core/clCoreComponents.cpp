#include "src/core/clCoreComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "src/core/clAssetManager.h"
#include "src/core/clGameManager.h"
#include "src/core/clLevelManager.h"
#include "src/core/clLoader.h"
#include "src/core/clMenuAutoplay.h"
#include "src/core/clPathManager.h"
#include "src/core/clPlayfield.h"
#include "src/ui/clNotificationCenter.h"

namespace game {

// Template keys:
//   clPlayfield     pFolder: { "pPlatforms", "pPlayers", "pEnemies", "pHazards", "pItems", "pProps",
//                   "pProjectiles", "pParticles" }, each "@path" of the folder that kind is put in
//   clAssetManager, clLevelManager, clPathManager: none (they load their data by resource path)
//   clLoader        none: on the first scene's "Loader" object (Scenes/Main)
//   clGameManager   none: "Managers/GameManager", made by the loader
//   clMenuAutoplay  none: added by the game manager under --autoplay
void registerCoreComponents(engine::ComponentRegistry& r) {
  r.define<clPlayfield>("clPlayfield").field("pFolder", &clPlayfield::pFolder);
  r.define<clAssetManager>("clAssetManager");
  r.define<clLevelManager>("clLevelManager");
  r.define<clPathManager>("clPathManager");
  r.define<clLoader>("clLoader");
  r.define<clGameManager>("clGameManager")
      .message(clGameManager::cNTF_UNLOCK_RESULT, &clGameManager::NTF_UNLOCK_CHAR_RESULT)
      .message(NTF::BTN_PAUSE, &clGameManager::NTF_BTN_PAUSE);
  r.define<clMenuAutoplay>("clMenuAutoplay");
}

}  // namespace game
