#pragma once
// Registers the component types of src/ui: the notification bus and the menu animation components.
namespace engine {
class ComponentRegistry;
}

namespace game {
void registerUiComponents(engine::ComponentRegistry& r);
}
