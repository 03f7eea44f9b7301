#include "engine/platform/Random.h"

#include <cmath>

#include "engine/platform/Clock.h"

namespace engine::random {
namespace {
struct Pcg32 {
  uint64_t state = 0x853c49e6748fea9bull;
  uint64_t inc = 0xda3e39cb94b95bdbull;
  uint32_t next() {
    uint64_t old = state;
    state = old * 6364136223846793005ull + inc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
  }
};
Pcg32 gen;
}  // namespace

void seed(uint64_t s) {
  gen.state = 0;
  gen.inc = (s << 1u) | 1u;
  gen.next();
  gen.state += s ^ 0x853c49e6748fea9bull;
  gen.next();
}

void reset() { gen = Pcg32{}; }

void reseedFromClock() { seed(clock().seedTicks()); }

uint32_t nextU32() { return gen.next(); }

int range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do {
    r = gen.next();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float value() { return static_cast<float>(gen.next() / 4294967295.0); }

float range(float min, float max) { return min + (max - min) * value(); }

Vector3 insideUnitSphere() {
  for (;;) {
    Vector3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 insideUnitCircle() {
  for (;;) {
    Vector2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

}  // namespace engine::random
