#pragma once
// Registers the component types of engine/anim: the Animator.
namespace engine {
class ComponentRegistry;
void registerAnimComponents(ComponentRegistry& registry);
}  // namespace engine
