#pragma once
// Registers the popup types of src/ui: the popup manager, every popup class, the unlock ball and
// the developer console with its key. Called from registerUiComponents, after the menu types
// (the console derives from clSubMenu).
namespace engine {
class ComponentRegistry;
}

namespace game {
void registerPopupComponents(engine::ComponentRegistry& r);
}  // namespace game
