#pragma once
// Registers the scene layer's own component types (renderers, colliders, audio sources, ...)
// with the component registry, so that templates can name them. Safe to call more than once.
namespace engine {
void registerEngineComponents();
}

namespace engine {
// Puts back everything the scene layer keeps for the whole process (see scene/ProcessState.h).
void resetProcessState();
}  // namespace engine
