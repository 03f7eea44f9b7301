#pragma once
// Registers the component types of src/profile: the profile manager.
namespace engine {
class ComponentRegistry;
}

namespace game {
void registerProfileComponents(engine::ComponentRegistry& r);
}
