// The level file as the game reads it: the stream mapped into level definitions.
#include "fuzz/FuzzTarget.h"
#include "src/core/clLevelDefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto defs = clLevelDefs::mDeserialize(std::vector<uint8_t>(data, data + size), &error);
  if (!defs && error.empty()) __builtin_trap();
  return 0;
}
