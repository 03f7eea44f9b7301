#pragma once
// The process's memory as the machine feels it, from /proc/self/smaps_rollup: resident (RSS),
// proportional (PSS: shared pages split among the processes using them), unique (USS: pages no
// other process has) and anonymous (heap, stacks, the driver's buffers: what the system must
// keep or swap; file pages it can drop and read again). Megabytes.
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {

struct ProcessMemory {
  double rss = 0, pss = 0, uss = 0, anon = 0;
  double heapInUse = 0, heapFree = 0;  // malloc's view of its arenas

  static ProcessMemory now() {
    ProcessMemory m;
    std::ifstream f("/proc/self/smaps_rollup");
    std::string line;
    double privClean = 0, privDirty = 0;
    while (std::getline(f, line)) {
      std::istringstream in(line);
      std::string key;
      double kb = 0;
      in >> key >> kb;
      if (key == "Rss:") m.rss = kb / 1024;
      if (key == "Pss:") m.pss = kb / 1024;
      if (key == "Anonymous:") m.anon = kb / 1024;
      if (key == "Private_Clean:") privClean = kb / 1024;
      if (key == "Private_Dirty:") privDirty = kb / 1024;
    }
    m.uss = privClean + privDirty;
    struct mallinfo2 mi = mallinfo2();
    m.heapInUse = double(mi.uordblks + mi.hblkhd) / (1024.0 * 1024.0);
    m.heapFree = double(mi.fordblks) / (1024.0 * 1024.0);
    return m;
  }
  // One line: "RSS 110.6, PSS 80.2, USS 50.5, anonymous 36.9 MB (heap in use 20.1, free 3.2)".
  std::string line() const {
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "RSS %5.1f  PSS %5.1f  USS %5.1f  anonymous %5.1f MB  (heap in use %.1f, free %.1f)", rss,
                  pss, uss, anon, heapInUse, heapFree);
    return buf;
  }
};

}  // namespace bench
