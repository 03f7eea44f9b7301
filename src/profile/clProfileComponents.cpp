#include "src/profile/clProfileComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "src/profile/clProfileManager.h"

namespace game {

// Template keys:
//   clProfileManager  none (the profile is read from the save folder)
void registerProfileComponents(engine::ComponentRegistry& r) {
  r.define<clProfileManager>("clProfileManager");
}

}  // namespace game
