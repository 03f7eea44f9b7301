#pragma once
// The one global random generator (PCG32). Integer ranges exclude the upper bound, float ranges
// include both ends. reseedFromClock reads the installed clock, so seeded runs repeat. Every
// random draw of the program comes from here or from a Generator seeded from the clock: nothing
// reads the system's time or entropy for a draw directly.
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

// A draw sequence of its own, apart from the global one (a fresh generator where the game wants
// one). fromClock seeds it from the installed clock, so a seeded run repeats it too.
class Generator {
 public:
  explicit Generator(uint64_t seed);
  static Generator fromClock();
  uint32_t nextU32();
  double fraction();  // [0, 1), never 1

 private:
  uint64_t state_ = 0, inc_ = 1;
};

}  // namespace engine::random
