#pragma once
// The level manager: reads the level definitions ("Data/LevelDefs") once, when it is created,
// and keeps them for the whole run. Lives on the template "Managers/LevelManager".
#include <memory>

#include "engine/scene/Component.h"
#include "src/core/clLevelDefs.h"

class clLevelManager : public engine::Component {
 public:
  // The loaded definitions; null when the file is missing or damaged (no course can be built).
  std::shared_ptr<clLevelDefs> pLevelDefs;

  // Loads "Data/LevelDefs" and deserializes it into pLevelDefs. A missing or damaged file is
  // logged ("ERROR: clLevelManager.mLoadLevelsDefs -> ...") and leaves pLevelDefs unset.
  void mLoadLevelsDefs();

 protected:
  void onCreate() override;
};
