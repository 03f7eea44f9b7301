#include "src/GameComponents.h"

#include "engine/resources/ComponentRegistry.h"

namespace game {

void registerGameComponents() {
  [[maybe_unused]] engine::ComponentRegistry& r = engine::ComponentRegistry::global();
  // Each game subsystem adds its types here as it arrives.
}

}  // namespace game
