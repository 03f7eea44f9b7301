#include "src/race/RaceComponents.h"

#include "engine/resources/ComponentRegistry.h"

namespace game {

// One table for every race type. Each entry lists the template keys the type reads; keys name
// the component's public fields (object and component references are relative template paths).
void registerRaceComponents([[maybe_unused]] engine::ComponentRegistry& r) {
  // --- race engine --------------------------------------------------------------------------------

  // --- player racer -------------------------------------------------------------------------------

  // --- rival racer --------------------------------------------------------------------------------

  // --- race camera, interface and effects ---------------------------------------------------------

  // --- steering bot -------------------------------------------------------------------------------

  // --- race scene ---------------------------------------------------------------------------------
}

}  // namespace game
