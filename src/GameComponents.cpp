#include "src/GameComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "src/core/clCoreComponents.h"
#include "src/core/clGameLayers.h"
#include "src/objects/clCourseComponents.h"
#include "src/profile/clProfileComponents.h"
#include "src/race/RaceComponents.h"
#include "src/services/clServicesComponents.h"
#include "src/ui/clUiComponents.h"
#include "src/util/clUtilComponents.h"

namespace game {

void registerGameComponents() {
  registerGameLayers();  // templates name these layers
  engine::ComponentRegistry& r = engine::ComponentRegistry::global();
  // One table per folder, beside its types. A folder whose types derive from another folder's
  // comes after it.
  registerCoreComponents(r);
  registerUiComponents(r);
  registerUtilComponents(r);
  registerProfileComponents(r);
  registerServicesComponents(r);
  registerCourseComponents(r);

  // The race: engine, racers, camera, interface, bot.
  registerRaceComponents(r);
}

}  // namespace game
