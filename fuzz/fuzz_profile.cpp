// "profiles.dat" from the save folder: read, and what was read saved and read back the same.
#include "fuzz/FuzzTarget.h"
#include "src/profile/clProfileManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  clProfileManager profile;
  profile.pFilePath = fuzz::writeScratch("profiles.dat", data, size);
  if (!profile.mLoadData()) return 0;
  std::vector<uint8_t> saved = clProfileManager::mEncode(*profile.pData);
  clProfileManagerDefs::clData back;
  if (!clProfileManager::mDecode(saved, back, nullptr) || clProfileManager::mEncode(back) != saved)
    __builtin_trap();
  return 0;
}
