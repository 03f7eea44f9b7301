// "newsinfo.dat", the news catalogue as a server sends it: read, and the entries read (all of them,
// or those before the damage) written and read back the same.
#include "fuzz/FuzzTarget.h"
#include "src/services/clNewsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  std::vector<clNewsManager::stEntry> entries;
  std::string why;
  const bool whole = clNewsManager::mParseInfo(bytes, entries, &why);
  if (!whole && why.empty()) __builtin_trap();
  std::vector<clNewsManager::stEntry> back;
  if (!clNewsManager::mParseInfo(clNewsManager::mEncodeInfo(entries), back, nullptr) || back != entries)
    __builtin_trap();
  return 0;
}
