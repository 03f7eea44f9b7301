#pragma once
// Registers the component types of engine/particles: the ParticleSystem (after the Renderer,
// its base).
namespace engine {
class ComponentRegistry;
void registerParticleComponents(ComponentRegistry& registry);
}  // namespace engine
