#pragma once
// Registers the menu types of src/ui: menu manager, sub-menus, buttons, backdrop and small widgets.
// Called from registerUiComponents.
namespace engine {
class ComponentRegistry;
}

namespace game {
void registerMenuComponents(engine::ComponentRegistry& r);
}
