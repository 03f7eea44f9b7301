#pragma once
// Registers the drawing components with the component registry (Renderer, Camera, MeshRenderer,
// SpriteRenderer, TextMesh, Light, ScreenOverlay, DebugStats), then the animation and particle
// folders' tables, which live in the same module.
namespace engine {
class ComponentRegistry;
void registerRenderComponents(ComponentRegistry& registry);
}  // namespace engine
