#include "src/core/clCoreComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "src/core/clAssetManager.h"
#include "src/core/clLevelManager.h"
#include "src/core/clPathManager.h"
#include "src/core/clPlayfield.h"

namespace game {

// Template keys:
//   clPlayfield     pFolder: { "pPlatforms", "pPlayers", "pEnemies", "pHazards", "pItems", "pProps",
//                   "pProjectiles", "pParticles" }, each "@path" of the folder that kind is put in
//   clAssetManager, clLevelManager, clPathManager: none (they load their data by resource path)
void registerCoreComponents(engine::ComponentRegistry& r) {
  r.define<clPlayfield>("clPlayfield").field("pFolder", &clPlayfield::pFolder);
  r.define<clAssetManager>("clAssetManager");
  r.define<clLevelManager>("clLevelManager");
  r.define<clPathManager>("clPathManager");
}

}  // namespace game
