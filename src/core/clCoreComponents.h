#pragma once
// Registers the component types of src/core: the playfield and the asset, level and path managers.
namespace engine {
class ComponentRegistry;
}

namespace game {
void registerCoreComponents(engine::ComponentRegistry& r);
}
