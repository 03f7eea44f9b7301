// Any MS-NRBF stream: a graph or an error that names a byte offset.
#include "engine/platform/Nrbf.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto graph = engine::nrbf::read(data, size, &error);
  if (!graph && error.rfind("byte ", 0) != 0) __builtin_trap();
  if (graph) {
    // Walk every reference the way the level mapping does.
    for (const auto& [id, o] : graph->objects())
      for (const auto& m : o.members) graph->deref(m.value);
  }
  return 0;
}
