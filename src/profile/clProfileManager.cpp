/*
 * Keeps the player's profile in one record in memory and mirrors it to a small binary file. At
 * creation the file is read, decoded, range-checked and only then copied into the record; when
 * there is no file, the defaults are written at once. Setters for the language, the vibration and
 * the rating prompt save immediately, while those for score, tokens, shop data and shown stage
 * number change only memory until something calls mSaveData. A file that cannot be read is moved
 * aside, or else blocks saving, so that it is not overwritten.
 */
#include "src/profile/clProfileManager.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "src/profile/clLocStrings.h"
#include "src/util/clAuxFunctions.h"

// "profiles.dat", little-endian, unaligned (int32 = 4 bytes, bool = 1 byte, 0 or 1):
//    0 pVersion            4 pTutorial           5 pPrefs.pLanguage    9 pPrefs.pVibration
//   10 pStageIdx          14 pStageNum          18 pScore.pPrevious   22 pScore.pCurrent
//   26 pScore.pBest       30 pShop.pTokens      34 pShop.pIndex       38 pShop.pProduct[0..55]
//   94 pStore.pNoAds      95 pRate.pEnabled     96 pRate.pReview      97 pRate.pCount   = 101
// pScore.pNewBest and pRate.pActive are not stored; the version is read but never compared.

using Defs = clProfileManagerDefs;

namespace {
// Appends values byte by byte with shifts, so the file does not depend on the machine's byte order
// or on struct padding: 258 becomes 02 01 00 00.
class Writer {
 public:
  std::vector<uint8_t> bytes;
  void i32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(u >> (8 * k)));
  }
  void b(bool v) { bytes.push_back(v ? 1 : 0); }
};

// Counterpart of Writer. It refers to the caller's bytes without copying them, so they must
// outlive it. A read that would pass the end returns false and leaves both the position and the
// output untouched.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& b) : bytes_(b) {}
  bool i32(int32_t& out) {
    if (pos_ + 4 > bytes_.size()) return false;
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(bytes_[pos_ + static_cast<size_t>(k)]) << (8 * k);
    pos_ += 4;
    out = static_cast<int32_t>(u);
    return true;
  }
  bool b(bool& out) {
    if (pos_ + 1 > bytes_.size()) return false;
    // Any non-zero byte counts as true, though Writer stores only 0 or 1.
    out = bytes_[pos_++] != 0;
    return true;
  }
  size_t pos() const { return pos_; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t pos_ = 0;
};
}  // namespace

// The order of these calls is the file format: mDecode must read the same fields in the same
// order, and a field added to one has to be added to the other and to Defs::cFILE_SIZE.
std::vector<uint8_t> clProfileManager::mEncode(const Defs::clData& d) {
  Writer w;
  w.i32(d.pVersion);
  w.b(d.pTutorial);
  w.i32(d.pPrefs.pLanguage);
  w.b(d.pPrefs.pVibration);
  w.i32(d.pProperties.pStageIdx);
  w.i32(d.pProperties.pStageNum);
  w.i32(d.pProperties.pScore.pPrevious);
  w.i32(d.pProperties.pScore.pCurrent);
  w.i32(d.pProperties.pScore.pBest);
  w.i32(d.pShop.pTokens);
  w.i32(d.pShop.pIndex);
  for (bool p : d.pShop.pProduct) w.b(p);
  w.b(d.pStore.pNoAds);
  w.b(d.pRate.pEnabled);
  w.b(d.pRate.pReview);
  w.i32(d.pRate.pCount);
  return w.bytes;
}

bool clProfileManager::mDecode(const std::vector<uint8_t>& aBytes, Defs::clData& aData, std::string* aError) {
  // Read into a record of its own: a file that ends early changes nothing.
  Defs::clData d = aData;
  Reader r(aBytes);
  // The && chain stops at the first failed read, so later fields are not filled from wrong
  // offsets. Bytes after the last field are ignored.
  bool ok = r.i32(d.pVersion) && r.b(d.pTutorial) && r.i32(d.pPrefs.pLanguage) && r.b(d.pPrefs.pVibration) &&
            r.i32(d.pProperties.pStageIdx) && r.i32(d.pProperties.pStageNum) &&
            r.i32(d.pProperties.pScore.pPrevious) && r.i32(d.pProperties.pScore.pCurrent) &&
            r.i32(d.pProperties.pScore.pBest) && r.i32(d.pShop.pTokens) && r.i32(d.pShop.pIndex);
  // With a 50-byte file the products start at 38, twelve flags are read, the thirteenth fails and
  // ends the loop.
  for (size_t i = 0; ok && i < d.pShop.pProduct.size(); ++i) ok = r.b(d.pShop.pProduct[i]);
  ok = ok && r.b(d.pStore.pNoAds) && r.b(d.pRate.pEnabled) && r.b(d.pRate.pReview) && r.i32(d.pRate.pCount);
  if (!ok) {
    if (aError)
      *aError = "the file ends after " + std::to_string(aBytes.size()) + " of " +
                std::to_string(Defs::cFILE_SIZE) + " bytes";
    return false;
  }
  aData = d;
  return true;
}

// Repairs a decoded record in place and returns one message per repair; an empty list tells
// mLoadData that nothing needs rewriting.
std::vector<std::string> clProfileManager::mCorrectRanges(Defs::clData& d) {
  std::vector<std::string> fixed;
  // An out-of-range value becomes the fallback, not the nearest bound: language 11 turns into 0,
  // not 10.
  auto clamp = [&](int32_t& v, int32_t lo, int32_t hi, int32_t fallback, const char* name) {
    if (v >= lo && v <= hi) return;
    fixed.push_back(std::string(name) + " " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
                    std::to_string(hi) + ": " + std::to_string(fallback));
    v = fallback;
  };
  const int32_t max = std::numeric_limits<int32_t>::max();
  clamp(d.pPrefs.pLanguage, 0, clLocStrings::cLANGUAGE_COUNT - 1, 0, "the language");
  clamp(d.pProperties.pStageIdx, 0, max, 0, "the stage index");
  clamp(d.pProperties.pStageNum, 1, cMAX_STAGE_DISPLAY, 1, "the shown stage number");
  for (int32_t* score :
       {&d.pProperties.pScore.pPrevious, &d.pProperties.pScore.pCurrent, &d.pProperties.pScore.pBest})
    clamp(*score, 0, max, 0, "a score");
  clamp(d.pShop.pTokens, 0, max, 0, "the tokens");
  clamp(d.pShop.pIndex, 0, clGameDefs::cNUMBER_PRODUCTS - 1, 0, "the chosen product");
  // Needs the index already clamped above, since it is used as a subscript here. Falling back to 0
  // holds because product 0 is unlocked just below.
  if (!d.pShop.pProduct[size_t(d.pShop.pIndex)]) {
    fixed.push_back("the chosen product " + std::to_string(d.pShop.pIndex) + " is locked: 0");
    d.pShop.pIndex = 0;
  }
  if (!d.pShop.pProduct[0]) {
    fixed.push_back("the first product is always unlocked");
    d.pShop.pProduct[0] = true;
  }
  // Past the second prompt the count only switches the prompt off.
  clamp(d.pRate.pCount, 0, cRATE_AT_RUN_B + 1, cRATE_AT_RUN_B + 1, "the rate count");
  return fixed;
}

// Completes the check in mCorrectRanges, which knows only that the index is not negative, not how
// many stages there are. A count of zero or less leaves the index alone.
void clProfileManager::mCorrectStageIndex(int32_t aStages) {
  int32_t& idx = pData->pProperties.pStageIdx;
  if (aStages <= 0 || (idx >= 0 && idx < aStages)) return;
  engine::log("clProfiles: the stored stage index " + std::to_string(idx) + " is outside the " +
              std::to_string(aStages) + " stages: the first stage is played");
  idx = 0;
  mSaveData();
}

void clProfileManager::mAddShopTokens(int32_t aValue) {
  // Summed in 64 bits so that a large reward stops at the int32 maximum instead of overflowing; a
  // negative value stops at 0.
  const int64_t sum = int64_t(pData->pShop.pTokens) + aValue;
  pData->pShop.pTokens = int32_t(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

void clProfileManager::mSetStageNumberDisplay(int32_t aStageNumberDisplay) {
  pData->pProperties.pStageNum = std::clamp(aStageNumberDisplay, 1, cMAX_STAGE_DISPLAY);
}

// The record and the path must both be set before mInitiate, which loads into the one and reads or
// writes the other.
void clProfileManager::onCreate() {
  pData = std::make_unique<Defs::clData>();
  pFilePath = clAuxFunctions::mGetApplicationSavePath() + Defs::cDATA_FILENAME;
  mInitiate();
}

void clProfileManager::mInitiate() {
  pSaveBlocked = false;
  if (int left = engine::files::removeStaleTemporaries(pFilePath))
    engine::log("clProfiles::mInitiate -> removed " + std::to_string(left) +
                " temporary file(s) of an interrupted save");
  // Records whether a profile was there before this start; the save of the defaults below does not
  // change it.
  pDataExists = engine::files::exists(pFilePath);
  if (!pDataExists) {
    mSaveData();
    return;
  }
  if (mLoadData()) return;
  // Whatever could not be read may still hold the player's progress: keep it before the first
  // save replaces it.
  std::string error;
  // After a failed load the record still holds its defaults, and the next save writes them to the
  // freed path.
  std::string aside = engine::files::keepAside(pFilePath, &error);
  if (!aside.empty()) {
    engine::log("clProfiles::mInitiate -> kept the unreadable profile as " + aside);
  } else {
    // Stays set until mInitiate runs again, so every mSaveData before then returns false.
    pSaveBlocked = true;
    engine::log("clProfiles::mInitiate -> cannot keep the unreadable profile aside (" + error +
                "): this run saves no progress over it");
  }
}

bool clProfileManager::mLoadData() {
  std::string error;
  auto bytes = engine::files::readBytes(pFilePath, engine::files::kMaxSavedFileBytes, &error);
  if (!bytes) {
    engine::log("clProfiles::mLoadData -> Exception: " + error);
    return false;
  }
  Defs::clData read;
  if (!mDecode(*bytes, read, &error)) {
    engine::log("clProfiles::mLoadData -> Exception: " + error);
    return false;
  }
  const std::vector<std::string> fixed = mCorrectRanges(read);
  for (const std::string& f : fixed) engine::log("clProfiles::mLoadData -> " + f);
  *pData = read;
  // Saved only after the record has been replaced, because mSaveData encodes pData; the same
  // repairs are then not needed at the next start.
  if (!fixed.empty()) mSaveData();
  return true;
}

bool clProfileManager::mSaveData() {
  // Written to a temporary file and renamed over the old one: a crash mid-save leaves the
  // previous profile whole.
  std::string error;
  if (pSaveBlocked) {
    engine::log("clProfiles::mSaveData -> Exception: not saved over the unreadable " + pFilePath);
    return false;
  }
  if (!engine::files::writeAtomic(pFilePath, mEncode(*pData), &error)) {
    engine::log("clProfiles::mSaveData -> Exception: " + error);
    return false;
  }
  return true;
}

void clProfileManager::mSetPrefsLanguage(int32_t aIdx) {
  pData->pPrefs.pLanguage = aIdx;
  mSaveData();
}

void clProfileManager::mGetScore(int32_t& aPrevious, int32_t& aCurrent, int32_t& aBest,
                                 bool& aNewBest) const {
  const auto& s = pData->pProperties.pScore;
  aPrevious = s.pPrevious;
  aCurrent = s.pCurrent;
  aBest = s.pBest;
  aNewBest = s.pNewBest;
}

// pPrevious is the best score before the last record, not the score of the last run. With a best
// of 50, a score of 70 gives previous 50 and best 70; a following 60 changes only pCurrent and
// clears pNewBest. Equalling the best is no new best.
void clProfileManager::mSetScore(int32_t aValue) {
  auto& s = pData->pProperties.pScore;
  s.pNewBest = false;
  s.pCurrent = aValue;
  if (s.pBest < aValue) {
    s.pPrevious = s.pBest;
    s.pBest = aValue;
    s.pNewBest = true;
  }
}

void clProfileManager::mSetShopData(const Defs::stShop& aData) {
  pData->pShop.pTokens = aData.pTokens;
  pData->pShop.pIndex = aData.pIndex;
  for (size_t i = 0; i < pData->pShop.pProduct.size(); ++i) pData->pShop.pProduct[i] = aData.pProduct[i];
}

bool clProfileManager::mGetShopPurchaseState(int32_t aID) const {
  // Stops a debug build on a bad id; where asserts are compiled out, the test below answers false
  // instead.
  assert(aID >= 0 && aID < clGameDefs::cNUMBER_PRODUCTS && "product id out of range");
  if (aID < 0 || aID >= clGameDefs::cNUMBER_PRODUCTS) return false;
  return pData->pShop.pProduct[static_cast<size_t>(aID)];
}

// Taking more than is held leaves 0: 5 tokens less 8 gives 0, not -3. A caller that must refuse a
// purchase has to compare beforehand.
void clProfileManager::mDecShopTokens(int32_t aValue) {
  const int64_t rest = int64_t(pData->pShop.pTokens) - aValue;
  pData->pShop.pTokens = int32_t(std::clamp<int64_t>(rest, 0, std::numeric_limits<int32_t>::max()));
}

// Uses the same filter as mGetRandomProductForPurchase, so true here means that one has a
// candidate. The excluded product may still be locked when this returns false.
bool clProfileManager::mGetProductsAvailableForPurchase() const {
  for (int i = 0; i < clGameDefs::cNUMBER_PRODUCTS; ++i)
    if (i != Defs::cFACEBOOK_UNLOCKABLE_PRODUCT_ID && !pData->pShop.pProduct[static_cast<size_t>(i)])
      return true;
  return false;
}

int32_t clProfileManager::mGetRandomProductForPurchase() const {
  std::vector<int32_t> candidates;
  for (int i = 0; i < clGameDefs::cNUMBER_PRODUCTS; ++i)
    if (i != Defs::cFACEBOOK_UNLOCKABLE_PRODUCT_ID && !pData->pShop.pProduct[static_cast<size_t>(i)])
      candidates.push_back(i);
  if (candidates.empty()) {
    engine::log("ERROR: There are no more products available for unlock!");
    // 0 is also a valid product id, so callers should ask mGetProductsAvailableForPurchase first.
    return 0;
  }
  engine::random::reseedFromClock();
  return candidates[static_cast<size_t>(engine::random::range(0, static_cast<int>(candidates.size())))];
}

// 1 ends the prompts and records a review, 2 ends them without one; other values change nothing
// but still save.
void clProfileManager::mSetRate(int32_t aAction) {
  if (aAction == 1) {
    pData->pRate.pEnabled = false;
    pData->pRate.pReview = true;
  } else if (aAction == 2) {
    pData->pRate.pEnabled = false;
  }
  mSaveData();
}

// Not a plain getter: each call while the prompt is enabled and active raises the count and saves
// it. True is returned when the count lands exactly on one of the two thresholds.
bool clProfileManager::mGetRate() {
  auto& r = pData->pRate;
  if (!r.pEnabled || !r.pActive) return false;
  if (r.pCount < std::numeric_limits<int32_t>::max()) r.pCount += 1;
  mSaveData();
  if (r.pCount == cRATE_AT_RUN_A || r.pCount == cRATE_AT_RUN_B) {
    // Stops both prompting and counting for the rest of this run; the flag is not stored, so the
    // file does not carry it over.
    r.pActive = false;
    return true;
  }
  // The first counted call past the second threshold turns the prompt off for good, and that is
  // saved too.
  if (r.pCount > cRATE_AT_RUN_B) {
    r.pEnabled = false;
    mSaveData();
  }
  return false;
}

void clProfileManager::mSetVibration(bool value) {
  pData->pPrefs.pVibration = value;
  mSaveData();
}
