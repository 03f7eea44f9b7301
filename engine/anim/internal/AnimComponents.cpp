#include "engine/anim/internal/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// Template keys:
//   Animator  states: the states with their tracks and events (see Animator.h); speed
void registerAnimComponents(ComponentRegistry& r) {
  r.define<Animator>("Animator").field("states", &Animator::states).field("speed", &Animator::speed);
}

}  // namespace engine
