/*
 * Finds the code mappings of the LLVM library in the process's own memory map and tells the kernel
 * to drop their pages. The map is read to the end and closed first; only then are the mappings
 * released.
 */
#include "engine/render/DriverPages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#endif

namespace engine {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
size_t releaseDriverCompilerPages() {
  struct Mapping {
    unsigned long begin = 0, end = 0;
    bool changed = true;  // holds private dirty pages (code never should; then it stays)
  };
  std::vector<Mapping> found;
  FILE* f = std::fopen("/proc/self/smaps", "r");
  if (!f) return 0;
  char line[1024];
  Mapping* current = nullptr;
  while (std::fgets(line, sizeof line, f)) {
    unsigned long a = 0, b = 0;
    char perms[8] = {};
    if (std::sscanf(line, "%lx-%lx %7s", &a, &b, perms) == 3) {
      // Each mapping starts with an address line, followed by its field lines. Resetting here
      // keeps another mapping's fields from being credited to the last library found.
      current = nullptr;
      if (std::strcmp(perms, "r-xp") == 0 && std::strstr(line, "/libLLVM")) {
        found.push_back({a, b, true});
        // Taken anew after each push_back, which may move the elements.
        current = &found.back();
      }
    } else if (current && std::strncmp(line, "Private_Dirty:", 14) == 0) {
      current->changed = std::strtoul(line + 14, nullptr, 10) != 0;
    }
  }
  std::fclose(f);
  size_t released = 0;
  // Dropping a changed page would bring back the file's contents and lose the change, so those
  // mappings stay. The sum counts address ranges, not resident memory: 0x1000 to 0x5000 adds
  // 16384.
  for (const Mapping& m : found)
    if (!m.changed && madvise(reinterpret_cast<void*>(m.begin), m.end - m.begin, MADV_DONTNEED) == 0)
      released += m.end - m.begin;
  return released;
}
#else
size_t releaseDriverCompilerPages() { return 0; }
#endif

}  // namespace engine
