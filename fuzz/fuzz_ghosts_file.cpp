// "ghosts.dat" from the save folder, and the packed runs inside it: what is read is written and
// read back the same, and a run read on its own packs back to its bytes.
#include "fuzz/FuzzTarget.h"
#include "src/race/clGhostBook.h"
#include "src/race/clGhostRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto run = clGhostRun::mUnpack(data, size)) {
    if (run->mPack() != std::vector<uint8_t>(data, data + size)) __builtin_trap();
    (void)run->mPoseAt(run->mDuration() * 0.5f);
  }
  std::vector<uint8_t> bytes(data, data + size);
  auto book = clGhostBook::mParse(bytes);
  if (!book) return 0;
  std::vector<uint8_t> saved = clGhostBook::mSerialize(*book);
  auto back = clGhostBook::mParse(saved);
  if (!back || !(*back == *book) || saved != bytes) __builtin_trap();
  return 0;
}
