// "profiles.dat" from the save folder with the shop played on it: read (every field brought
// into its range), saved and read back the same; then the bytes after the file's 101 drive shop
// and rate operations, and the profile must stay in range after each.
#include <limits>

#include "fuzz/FuzzTarget.h"
#include "src/core/clGameDefs.h"
#include "src/profile/clProfileManager.h"

namespace {
using Defs = clProfileManagerDefs;

void checkRanges(const clProfileManager& p) {
  const Defs::clData& d = *p.pData;
  if (d.pShop.pTokens < 0 || d.pShop.pIndex < 0 || d.pShop.pIndex >= clGameDefs::cNUMBER_PRODUCTS ||
      d.pProperties.pStageIdx < 0 || d.pProperties.pStageNum < 1 ||
      d.pProperties.pStageNum > clProfileManager::cMAX_STAGE_DISPLAY || d.pRate.pCount < 0)
    __builtin_trap();
}

int32_t int32At(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                              uint32_t(p[3]) << 24);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  clProfileManager profile;
  const size_t fileSize = std::min(size, Defs::cFILE_SIZE);
  profile.pFilePath = fuzz::writeScratch("profiles.dat", data, fileSize);
  if (!profile.mLoadData()) return 0;
  checkRanges(profile);
  std::vector<uint8_t> saved = clProfileManager::mEncode(*profile.pData);
  Defs::clData back;
  if (!clProfileManager::mDecode(saved, back, nullptr) || clProfileManager::mEncode(back) != saved)
    __builtin_trap();
  if (!clProfileManager::mCorrectRanges(back).empty()) __builtin_trap();  // in range stays as it is
  // The shop and the rate prompt, played by the rest of the input.
  for (size_t at = fileSize; at + 5 <= size; at += 5) {
    const int32_t value = int32At(data + at + 1);
    switch (data[at] % 6) {
      case 0:
        profile.mAddShopTokens(value);
        break;
      case 1:
        profile.mDecShopTokens(value);
        break;
      case 2:
        if (profile.mGetProductsAvailableForPurchase()) {
          const int32_t id = profile.mGetRandomProductForPurchase();
          if (id < 0 || id >= clGameDefs::cNUMBER_PRODUCTS || profile.mGetShopPurchaseState(id))
            __builtin_trap();
          profile.mGetShopData().pProduct[size_t(id)] = true;
        }
        break;
      case 3:
        profile.mGetRate();
        break;
      case 4:
        profile.mSetStageNumberDisplay(value);
        break;
      case 5:
        profile.mCorrectStageIndex(value % 64);
        break;
    }
    checkRanges(profile);
  }
  return 0;
}
