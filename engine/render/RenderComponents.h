#pragma once
// Registers the drawing, animation and particle components with the component registry:
// Camera, MeshRenderer, SpriteRenderer, TextMesh, Light, Animator, ParticleSystem.
namespace engine {
class ComponentRegistry;
void registerRenderComponents(ComponentRegistry& registry);
}  // namespace engine
