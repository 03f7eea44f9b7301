#pragma once
// Registers every game component type with the component registry. Safe to call more than once.
namespace game {
void registerGameComponents();
}
