#pragma once
// Registers the course's component types: level objects, hazards, items, the asset manager,
// playfield, level and path managers, particle and display helpers, the menu animation
// components the course uses, and the course viewer.
namespace engine {
class ComponentRegistry;
}

namespace game {
void registerCourseComponents(engine::ComponentRegistry& r);
}
