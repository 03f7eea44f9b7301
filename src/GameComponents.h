#pragma once
// Registers every game component type with the component registry, and names the game's layers
// (src/core/clGameLayers.h). Safe to call more than once.
namespace game {
void registerGameComponents();
}
