#pragma once
// The one global random generator (PCG32). Integer ranges exclude the upper bound, float ranges
// include both ends. reseedFromClock reads the installed clock, so seeded runs repeat.
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine::random {

void seed(uint64_t s);
// Back to the state a fresh process starts in.
void reset();
void reseedFromClock();
uint32_t nextU32();
// [min, max); returns min when max <= min.
int range(int min, int max);
// [min, max], both ends included.
float range(float min, float max);
// [0, 1] inclusive.
float value();
Vector3 insideUnitSphere();
Vector2 insideUnitCircle();

}  // namespace engine::random
