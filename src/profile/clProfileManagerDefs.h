/*
 * Supplies the profile's constants and the plain record that the manager holds, encodes and
 * decodes. The member initialisers make a default-constructed record the profile of a new player,
 * which is what a first start writes to disk. Fields missing from a file that ends early keep
 * these defaults too.
 */
#pragma once
// The saved profile's constants and its in-memory record.
#include <array>
#include <cstdint>
#include <string>

#include "src/core/clGameDefs.h"

class clProfileManagerDefs {
 public:
  static constexpr int32_t cDATA_VERSION = 1;
  inline static const std::string cDATA_FILENAME = "profiles.dat";
  static constexpr int cFACEBOOK_UNLOCKABLE_PRODUCT_ID = 1;  // never picked by random unlocks
  // 38 bytes before the products, 56 for them and 7 after; it has to follow a change to mEncode.
  static constexpr size_t cFILE_SIZE = 101;                  // bytes of "profiles.dat"

  struct stPrefs {
    int32_t pLanguage = 0;
    bool pVibration = true;
  };
  struct stScore {
    int32_t pPrevious = 0;
    int32_t pCurrent = 0;
    int32_t pBest = 0;
    bool pNewBest = false;  // not stored
  };
  struct stProperties {
    int32_t pStageIdx = 0;
    int32_t pStageNum = 1;
    stScore pScore;
  };
  struct stShop {
    int32_t pTokens = 0;
    int32_t pIndex = 0;
    std::array<bool, clGameDefs::cNUMBER_PRODUCTS> pProduct = defaultProducts();
  };
  struct stStore {
    bool pNoAds = false;
  };
  struct stRate {
    bool pEnabled = true;
    bool pActive = true;  // not stored: true again at every start
    bool pReview = false;
    int32_t pCount = 0;
  };

  class clData {
   public:
    int32_t pVersion = cDATA_VERSION;
    bool pTutorial = true;
    stPrefs pPrefs;
    stProperties pProperties;
    stShop pShop;
    stRate pRate;
    stStore pStore;
  };

 private:
  // The empty braces set each flag to false, so a new player owns product 0 alone.
  static constexpr std::array<bool, clGameDefs::cNUMBER_PRODUCTS> defaultProducts() {
    std::array<bool, clGameDefs::cNUMBER_PRODUCTS> p{};
    p[0] = true;
    return p;
  }
};
