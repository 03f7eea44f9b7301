// "sound.dat" from the save folder.
#include "fuzz/FuzzTarget.h"
#include "src/services/clSoundManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  clSoundManager sound;
  sound.pFilePath = fuzz::writeScratch("sound.dat", data, size);
  // No result is checked: an input fails only through a crash or sanitizer report.
  sound.mLoadData();
  return 0;
}
