#include "engine/scene/ProcessState.h"

#include <vector>

namespace engine {

namespace {
struct Entry {
  const char* names;
  void (*reset)();
};
std::vector<Entry>& entries() {
  static std::vector<Entry> list;  // kept across resets: the resets themselves, registered at start-up
  return list;
}
}  // namespace

ProcessStateReset::ProcessStateReset(const char* names, void (*reset)()) {
  entries().push_back({names, reset});
}

void resetProcessState() {
  for (const Entry& e : entries()) e.reset();
}

}  // namespace engine
