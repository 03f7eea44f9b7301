#pragma once
// Registers the component types of src/util: particle and text effects, rotation, frame rate and debug
// helpers.
namespace engine {
class ComponentRegistry;
}

namespace game {
void registerUtilComponents(engine::ComponentRegistry& r);
}
