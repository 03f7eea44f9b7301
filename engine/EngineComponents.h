#pragma once
// Registers the scene layer's own component types (renderers, colliders, audio sources, ...)
// with the component registry, so that templates can name them. Safe to call more than once.
namespace engine {
void registerEngineComponents();
}
