#pragma once
// Registers the component types of src/objects: level objects, hazards, items and the course
// viewer. Their base clMonoBase comes first; the engine's types are registered before.
namespace engine {
class ComponentRegistry;
}

namespace game {
void registerCourseComponents(engine::ComponentRegistry& r);
}
