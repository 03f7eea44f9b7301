#pragma once
// Registers the component types of src/services: sound, ads and store screenshots.
namespace engine {
class ComponentRegistry;
}

namespace game {
void registerServicesComponents(engine::ComponentRegistry& r);
}
