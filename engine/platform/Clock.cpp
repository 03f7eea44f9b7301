#include "engine/platform/Clock.h"

#include <chrono>
#include <random>

#include "engine/scene/ProcessState.h"

namespace engine {
namespace {
double steadyNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
Clock* gInstalled = nullptr;
}  // namespace

SystemClock::SystemClock() : start_(steadyNow()) {}
SystemClock::SystemClock(std::optional<uint64_t> seed) : start_(steadyNow()), seed_(seed) {}
double SystemClock::seconds() const { return steadyNow() - start_; }
uint64_t SystemClock::seedTicks() {
  if (seed_) return *seed_ * 0x9E3779B97F4A7C15ull + (++draws_);  // as a ManualClock's
  using namespace std::chrono;
  static std::random_device entropy;  // kept across resets: two starts in the same tick still differ
  uint64_t t = static_cast<uint64_t>(high_resolution_clock::now().time_since_epoch().count());
  return t ^ (uint64_t{entropy()} << 32) ^ entropy();
}

Clock& clock() {
  static SystemClock system;  // kept across resets: real time, started once
  return gInstalled ? *gInstalled : system;
}
void setClock(Clock* c) { gInstalled = c; }
QUORVANE_PROCESS_STATE(gInstalled) { setClock(nullptr); }

}  // namespace engine
