#pragma once
// The player's persistent profile, kept in memory as one clData and stored in "profiles.dat"
// in the save folder: 101 little-endian bytes, no header (layout in clProfileManager.cpp).
// One component on the manager object "ProfileManager"; reached through
// clGameRefs::pProfileManager. Loaded (or first written) when the component is created.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "src/profile/clProfileManagerDefs.h"

class clProfileManager : public engine::Component {
 public:
  static constexpr int32_t cRATE_AT_RUN_A = 10;
  static constexpr int32_t cRATE_AT_RUN_B = 20;
  // The largest stage number shown; a file's larger one (or one below 1) is corrected.
  static constexpr int32_t cMAX_STAGE_DISPLAY = 999999999;

  std::string pFilePath;
  std::unique_ptr<clProfileManagerDefs::clData> pData = std::make_unique<clProfileManagerDefs::clData>();
  bool pDataExists = false;
  // Set when a profile that could not be read could not be kept aside either: saving over it
  // would lose it, so nothing is saved this run.
  bool pSaveBlocked = false;

  // Removes what interrupted saves left, then reads the profile (keeping an unreadable one aside
  // as "profiles.dat.bad" before any save replaces it) or writes the defaults on a first start.
  void mInitiate();
  bool mLoadData();
  bool mSaveData();

  void mSetTutorial(bool aEnabled) { pData->pTutorial = aEnabled; }
  bool mGetTutorial() const { return pData->pTutorial; }
  void mSetPrefsLanguage(int32_t aIdx);
  int32_t mGetPrefsLanguage() const { return pData->pPrefs.pLanguage; }
  int32_t mGetStageNumberIndex() const { return pData->pProperties.pStageIdx; }
  void mSetStageNumberIndex(int32_t aStageNumberIndex) { pData->pProperties.pStageIdx = aStageNumberIndex; }
  int32_t mGetStageNumberDisplay() const { return pData->pProperties.pStageNum; }
  // Kept within 1..cMAX_STAGE_DISPLAY.
  void mSetStageNumberDisplay(int32_t aStageNumberDisplay);
  // A stored stage index outside the aStages stages the level file holds would give a race with
  // no course and no goal: it becomes the first stage, with a log line, and is saved.
  void mCorrectStageIndex(int32_t aStages);
  void mGetScore(int32_t& aPrevious, int32_t& aCurrent, int32_t& aBest, bool& aNewBest) const;
  int32_t mGetScoreCurrent() const { return pData->pProperties.pScore.pCurrent; }
  int32_t mGetScoreBest() const { return pData->pProperties.pScore.pBest; }
  void mSetScore(int32_t aValue);
  // The profile's own shop record (not a copy).
  clProfileManagerDefs::stShop& mGetShopData() { return pData->pShop; }
  void mSetShopData(const clProfileManagerDefs::stShop& aData);
  // An id outside 0..55 is a caller's mistake: it asserts, and answers "locked" in a release build.
  bool mGetShopPurchaseState(int32_t aID) const;
  int32_t mGetShopIndex() const { return pData->pShop.pIndex; }
  void mSetShopIndex(int32_t aValue) { pData->pShop.pIndex = aValue; }
  int32_t mGetShopTokens() const { return pData->pShop.pTokens; }
  void mSetShopTokens(int32_t aValue) { pData->pShop.pTokens = aValue; }
  // Saturates at the largest int32 (and never goes below 0).
  void mAddShopTokens(int32_t aValue);
  void mDecShopTokens(int32_t aValue);
  bool mGetProductsAvailableForPurchase() const;
  int32_t mGetRandomProductForPurchase() const;
  void mSetRate(int32_t aAction);
  bool mGetRate();
  bool mGetRateReview() const { return pData->pRate.pReview; }
  void mSetNoAds() { pData->pStore.pNoAds = true; }
  bool mGetNoAds() const { return pData->pStore.pNoAds; }
  void mSetVibration(bool value);
  bool mGetVibration() const { return pData->pPrefs.pVibration; }

  // The 101 bytes of the file for a profile, and the reverse (reading as far as bytes go).
  static std::vector<uint8_t> mEncode(const clProfileManagerDefs::clData& aData);
  // Reads every field into a record of its own and gives it to aData only when the file was
  // whole; false (with why, aData untouched) when the bytes end early.
  static bool mDecode(const std::vector<uint8_t>& aBytes, clProfileManagerDefs::clData& aData,
                      std::string* aError);
  // Brings every field into its range (a language, a product id, no negative count, a stage
  // number that can still grow); says what it changed, one line per field.
  static std::vector<std::string> mCorrectRanges(clProfileManagerDefs::clData& aData);

 protected:
  void onCreate() override;
};
