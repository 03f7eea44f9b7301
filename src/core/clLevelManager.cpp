/*
 * Loads and maps the level definitions as soon as the component is created, logging either kind of
 * failure.
 */
#include "src/core/clLevelManager.h"

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"

void clLevelManager::onCreate() { mLoadLevelsDefs(); }

void clLevelManager::mLoadLevelsDefs() {
  auto bytes = engine::resources::loadBytes(clBaseDefs::cPATH_FILE_LOAD);
  if (!bytes) {
    engine::log("ERROR: clLevelManager.mLoadLevelsDefs -> no resource " + clBaseDefs::cPATH_FILE_LOAD);
    return;
  }
  std::string error;
  auto defs = clLevelDefs::mDeserialize(*bytes, &error);
  if (!defs) {
    engine::log("ERROR: clLevelManager.mLoadLevelsDefs -> " + clBaseDefs::cPATH_FILE_LOAD + ": " + error);
    return;
  }
  // Assigned only after the whole file has mapped, so users never see partial definitions.
  pLevelDefs = std::make_shared<clLevelDefs>(std::move(*defs));
}
