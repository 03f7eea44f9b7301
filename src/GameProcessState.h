#pragma once
// Puts back everything the game and the scene layer keep for the whole process (game data and
// checkpoints, the game references, the local services, the engine's time, launch options,
// clock, random generator, input and caches), as a fresh process has it. Tests call it between
// scenes so that no test sees what an earlier one left behind.
namespace game {
void resetProcessState();
}
