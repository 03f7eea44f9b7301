/*
 * All draws come from one PCG step over 64-bit state, and the integer, float and vector functions
 * are built on it. The free draw functions share gen and advance it, so the order of calls decides
 * what each one gets. A Generator loads its own state into a temporary Pcg32 for each draw and
 * leaves gen alone.
 */
#include "engine/platform/Random.h"

#include <cmath>

#include "engine/platform/Clock.h"
#include "engine/scene/ProcessState.h"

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

void seedPcg(Pcg32& g, uint64_t s) {
  g.state = 0;
  // The increment must be odd for the full period: seed 5 gives 11.
  g.inc = (s << 1u) | 1u;
  g.next();
  g.state += s ^ 0x853c49e6748fea9bull;
  g.next();
}
}  // namespace

void seed(uint64_t s) { seedPcg(gen, s); }

void reset() { gen = Pcg32{}; }
QUORVANE_PROCESS_STATE(gen) { reset(); }

void reseedFromClock() { seed(clock().seedTicks()); }

uint32_t nextU32() { return gen.next(); }

int range(int min, int max) {
  if (max <= min) return min;
  // Widening first keeps max - min from overflowing. For [-2, 3) the span is 5 and limit
  // 4294967295, so only that top value is redrawn.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do {
    r = gen.next();
  } while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

// Dividing by 2^32 - 1 lets the largest draw give exactly 1; Generator::fraction divides by 2^32
// and stays below it.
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

Generator::Generator(uint64_t s) {
  Pcg32 g;
  seedPcg(g, s);
  state_ = g.state;
  inc_ = g.inc;
}

Generator Generator::fromClock() { return Generator(clock().seedTicks()); }

uint32_t Generator::nextU32() {
  Pcg32 g{state_, inc_};
  uint32_t v = g.next();
  state_ = g.state;
  return v;
}

double Generator::fraction() { return nextU32() / 4294967296.0; }

}  // namespace engine::random
