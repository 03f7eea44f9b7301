#include "engine/EngineComponents.h"

#include "engine/audio/AudioSetup.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/render/internal/RenderComponents.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void registerEngineComponents() {
  [[maybe_unused]] ComponentRegistry& r = ComponentRegistry::global();
  // Each engine module adds its types here as it arrives.
  registerRenderComponents(r);
  registerPhysicsComponents();
  registerAudioComponents();
}

}  // namespace engine
