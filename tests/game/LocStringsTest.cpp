#include <gtest/gtest.h>

#include <set>

#include "src/core/clGameData.h"
#include "src/profile/clLocStrings.h"

// The tables as the game relies on them, whatever texts they hold: one entry per language (the
// one scale table without a traditional Chinese entry aside), some text in each, each listed once.
TEST(LocStrings, EveryTableHasAnEntryPerLanguageAndIsListedOnce) {
  auto tables = clLocStrings::mTables();
  ASSERT_FALSE(tables.empty());
  std::set<std::string> names;
  for (const auto& t : tables) {
    SCOPED_TRACE(t.pName);
    EXPECT_TRUE(names.insert(t.pName).second) << "listed twice";
    const bool noCnT = t.pName == "cLST_SUB_GAME_OVER_DESC_BEST_SCALE";
    EXPECT_EQ(t.pEntries, clLocStrings::cLANGUAGE_COUNT - (noCnT ? 1 : 0));
    EXPECT_GE(t.pFilled, 1);
    EXPECT_LE(t.pFilled, t.pEntries);
  }
  EXPECT_EQ(names.count("cLST_COUNTRY"), 1u);
}

// The country codes name the languages: one each, none empty, no two alike.
TEST(LocStrings, CountryCodesNameEachLanguageOnce) {
  std::set<std::string> codes(clLocStrings::cLST_COUNTRY.begin(), clLocStrings::cLST_COUNTRY.end());
  EXPECT_EQ(codes.size(), static_cast<size_t>(clLocStrings::cLANGUAGE_COUNT));
  EXPECT_EQ(codes.count(""), 0u);
  EXPECT_EQ(clLocStrings::cLST_COUNTRY[clLocStrings::cLANGUAGE_IDX_EN], "en");
}

// A lookup takes the entry of the current language; an index out of range reads English.
TEST(LocStrings, LookupFollowsTheLanguageAndFallsBackToEnglish) {
  const auto& table = clLocStrings::cLST_COUNTRY;
  for (int idx = 0; idx < clLocStrings::cLANGUAGE_COUNT; ++idx) {
    clGameData::pLocalization.pLanguageIdx = idx;
    EXPECT_EQ(clLocStrings::mGet(table), table[static_cast<size_t>(idx)]) << idx;
  }
  for (int idx : {-1, clLocStrings::cLANGUAGE_COUNT, 1000}) {
    clGameData::pLocalization.pLanguageIdx = idx;
    EXPECT_EQ(clLocStrings::mGet(table), table[clLocStrings::cLANGUAGE_IDX_EN]) << idx;
  }
}
