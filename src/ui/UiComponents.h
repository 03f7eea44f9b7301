#pragma once
// Registers the menu types (src/ui) with the component registry.
namespace engine {
class ComponentRegistry;
}
namespace game {
void registerUiComponents(engine::ComponentRegistry& r);
}
