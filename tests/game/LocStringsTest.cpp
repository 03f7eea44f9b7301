/*
 * Pins the localized string tables: their number, order, size and how many entries each has
 * filled, then single entries looked up by language. The first test walks the list from mTables()
 * and compares each table with the exceptions it names. The second indexes tables directly with
 * the language constants, then goes through mGet, which picks the entry by the language index held
 * in clGameData.
 */
#include <gtest/gtest.h>

#include <map>

#include "src/core/clGameData.h"
#include "src/profile/clLocStrings.h"

TEST(LocStrings, SixtyEightTablesWithTheirCounts) {
  // Tables whose entries are not all filled, with their filled counts; every other table has
  // all its entries filled.
  const std::map<std::string, int> partly = {{"cLST_SUB_GAME_OVER_TITLE", 5},
                                             {"cLST_SUB_GAME_OVER_FREE", 5},
                                             {"cLST_SUB_GAME_OVER_DESC_SCORE", 5},
                                             {"cLST_SUB_GAME_OVER_DESC_BEST", 5},
                                             {"cLST_SUB_GAME_OVER_DESC_SHARE", 5},
                                             {"cLST_SUB_GAME_OVER_DESC_NEW_BEST", 5},
                                             {"cLST_SUB_GAME_OVER_TAP_TO_RESTART", 5},
                                             {"cLST_SUB_MAIN_TAP_TO_PLAY", 5},
                                             {"cLST_CURRENCY_PREFIX", 1},
                                             {"cLST_CURRENCY_SUFFIX", 10},
                                             {"cLST_YOU_EARNED_T", 10},
                                             {"cLST_THIS_RUN", 6},
                                             {"cLST_YOU_EARNED_W", 10},
                                             {"cLST_WHILE_OFFLINE", 7},
                                             {"cLST_REACH", 10},
                                             {"cLST_THROW", 10},
                                             {"cLST_UPGRADE_FOR", 10},
                                             {"cLST_UPGRADE_FOR_SUFFIX", 2},
                                             {"cLST_PER_HOUR", 9},
                                             {"cLST_SHARE_OMG_I_JUST_SCORED", 5},
                                             {"cLST_SHARE_GAME", 5},
                                             {"cLST_SHARE_CAN_YOU_BEAT_MY_SCORE", 5},
                                             {"cLST_POPUP_TITLE_CONGRATULATIONS", 5},
                                             {"cLST_POPUP_MSG_YOU_EARNED", 5},
                                             {"cLST_POPUP_MSG_NEW_CUBE_UNLOCKED", 5},
                                             {"cLST_POPUP_MSG_FAILED_TO_SHARE", 5},
                                             {"cLST_POPUP_MSG_SCORE_SHARED", 5},
                                             {"cLST_POPUP_MSG_FREE_ORBS", 5},
                                             {"cLST_POPUP_TITLE_ALERT", 5}};
  auto tables = clLocStrings::mTables();
  // The ASSERT ends the test on a wrong count, which also keeps front() and back() from being
  // called on an empty list.
  ASSERT_EQ(tables.size(), 68u);
  EXPECT_EQ(tables.front().pName, "cLST_COUNTRY");
  EXPECT_EQ(tables.back().pName, "cLST_POWER_BONUS");
  for (const auto& t : tables) {
    // One table is an entry shorter than the others, so its size is the exception here; it is not
    // in the partly filled list, and all 10 of its entries must be filled.
    const int entries = t.pName == "cLST_SUB_GAME_OVER_DESC_BEST_SCALE" ? 10 : 11;
    EXPECT_EQ(t.pEntries, entries) << t.pName;
    auto it = partly.find(t.pName);
    // A table that is not listed must be full. For example, cLST_REACH is listed with 10 of its 11
    // entries, while cLST_COUNTRY is not listed and needs all 11.
    EXPECT_EQ(t.pFilled, it == partly.end() ? entries : it->second) << t.pName;
  }
}

TEST(LocStrings, LookupsByLanguage) {
  EXPECT_EQ(clLocStrings::cLST_POPUP_MSG_NO_INTERNET[0], "no internet?");
  EXPECT_EQ(clLocStrings::cLST_SUB_GAME_OVER_TITLE[clLocStrings::cLANGUAGE_IDX_DE], "");
  // The strings are compared byte for byte, so this literal and the table's text must be in the
  // same encoding.
  EXPECT_EQ(clLocStrings::cLST_POPUP_TITLE_ERROR[clLocStrings::cLANGUAGE_IDX_CN_T], "發生錯誤");
  // The first test counts a single filled entry in this table, and this is the one.
  EXPECT_EQ(clLocStrings::cLST_CURRENCY_PREFIX[clLocStrings::cLANGUAGE_IDX_JP], "$");
  // The country table holds a code for each language slot, so this ties the constant to its
  // position; reordering the languages in the tables without changing the constants would show
  // here.
  EXPECT_EQ(clLocStrings::cLST_COUNTRY[clLocStrings::cLANGUAGE_IDX_CN_S], "cn_s");
  // Scale tables hold x and y values in place of text but are indexed by language in the same way.
  EXPECT_EQ(clLocStrings::cLST_SUB_SHOP_NO_ADS_TEXT_SCALE[clLocStrings::cLANGUAGE_IDX_FR].x, 0.045f);
  EXPECT_EQ(clLocStrings::cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE[1].x, 0.043f);
  EXPECT_EQ(clLocStrings::cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE[1].y, 0.06f);
  // The index is shared static state, so the test sets it itself; mGet then has to return entry 0
  // of whichever table it is given.
  clGameData::pLocalization.pLanguageIdx = 0;
  EXPECT_EQ(clLocStrings::mGet(clLocStrings::cLST_POPUP_BTN_OK), "OK");
  EXPECT_EQ(clLocStrings::mGet(clLocStrings::cLST_POPUP_TITLE_ERROR), "error");
}
