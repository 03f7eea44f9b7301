#include "engine/platform/Clock.h"

#include <chrono>

namespace engine {
namespace {
double steadyNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
Clock* gInstalled = nullptr;
}  // namespace

SystemClock::SystemClock() : start_(steadyNow()) {}
double SystemClock::seconds() const { return steadyNow() - start_; }
uint64_t SystemClock::seedTicks() {
  using namespace std::chrono;
  return static_cast<uint64_t>(high_resolution_clock::now().time_since_epoch().count());
}

Clock& clock() {
  static SystemClock system;
  return gInstalled ? *gInstalled : system;
}
void setClock(Clock* c) { gInstalled = c; }

}  // namespace engine
