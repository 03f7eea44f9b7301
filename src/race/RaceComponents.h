#pragma once
// Registers the race's component types: the race engine, both racers and their colliders, the
// race camera, the race interface and effects, the steering bot, and the race scene's director.
namespace engine {
class ComponentRegistry;
}

namespace game {
void registerRaceComponents(engine::ComponentRegistry& r);
}
