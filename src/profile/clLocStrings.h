#pragma once
// The game's translated texts: one table per text with one entry per language, indexed by the
// language index (clGameData::pLocalization.pLanguageIdx). Four tables hold a text scale per
// language instead of a text. Tables are filled at start-up and never change.
#include <array>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

class clLocStrings {
 public:
  static constexpr int cLANGUAGE_IDX_EN = 0;
  static constexpr int cLANGUAGE_IDX_PT = 1;  // European Portuguese
  static constexpr int cLANGUAGE_IDX_BR = 2;  // Brazilian Portuguese
  static constexpr int cLANGUAGE_IDX_ES = 3;
  static constexpr int cLANGUAGE_IDX_FR = 4;
  static constexpr int cLANGUAGE_IDX_DE = 5;
  static constexpr int cLANGUAGE_IDX_IT = 6;
  static constexpr int cLANGUAGE_IDX_RU = 7;
  static constexpr int cLANGUAGE_IDX_JP = 8;
  static constexpr int cLANGUAGE_IDX_CN_S = 9;   // simplified Chinese
  static constexpr int cLANGUAGE_IDX_CN_T = 10;  // traditional Chinese
  static constexpr int cLANGUAGE_COUNT = 11;

  using Texts = std::array<std::string, cLANGUAGE_COUNT>;
  using Scales = std::array<engine::Vector2, cLANGUAGE_COUNT>;

  static const Texts cLST_COUNTRY;
  static const Texts cLST_SUB_SHOP_BTN_NO_ADS;
  static const Scales cLST_SUB_SHOP_NO_ADS_TEXT_SCALE;
  static const Texts cLST_SUB_GAME_OVER_TITLE;
  static const Texts cLST_SUB_GAME_OVER_FREE;
  static const Texts cLST_SUB_GAME_OVER_DESC_SCORE;
  static const Texts cLST_SUB_GAME_OVER_DESC_BEST;
  static const Texts cLST_SUB_GAME_OVER_DESC_SHARE;
  static const Scales cLST_SUB_GAME_OVER_DESC_SHARE_SCALE;
  static const Texts cLST_SUB_GAME_OVER_DESC_NEW_BEST;
  static const Scales cLST_SUB_GAME_OVER_DESC_NEW_BEST_SCALE;
  static const std::array<engine::Vector2, 10> cLST_SUB_GAME_OVER_DESC_BEST_SCALE;  // no cn_t entry
  static const Texts cLST_SUB_GAME_OVER_TAP_TO_RESTART;
  static const Texts cLST_SUB_MAIN_TAP_TO_PLAY;
  static const Texts cLST_CURRENCY_PREFIX;
  static const Texts cLST_CURRENCY_SUFFIX;
  static const Texts cLST_FREE_UPGRADE;
  static const Texts cLST_YOU_EARNED_T;
  static const Texts cLST_THIS_RUN;
  static const Texts cLST_COLLECT;
  static const Texts cLST_YOU_EARNED_W;
  static const Texts cLST_WHILE_OFFLINE;
  static const Texts cLST_REACH;
  static const Texts cLST_TO_UNLOCK_A_NEW_ITEM;
  static const Texts cLST_STRENGTH;
  static const Texts cLST_THROW;
  static const Texts cLST_HARDER;
  static const Texts cLST_UPGRADE_FOR;
  static const Texts cLST_UPGRADE_FOR_SUFFIX;
  static const Texts cLST_SPEED;
  static const Texts cLST_STONES_GO;
  static const Texts cLST_FASTER;
  static const Texts cLST_SKIPPING;
  static const Texts cLST_STONES_SKIP;
  static const Texts cLST_MORE;
  static const Texts cLST_OFFLINE;
  static const Texts cLST_EARNING;
  static const Texts cLST_PER_HOUR;
  static const Texts cLST_LV;
  static const Texts cLST_NEW_BEST;
  static const Texts cLST_TAP;
  static const Texts cLST_UPGRADE;
  static const Texts cLST_NEW_ITEM_UNLOCKED;
  static const Texts cLST_MAX;
  static const Texts cLST_SHARE_OMG_I_JUST_SCORED;
  static const Texts cLST_SHARE_GAME;
  static const Texts cLST_SHARE_CAN_YOU_BEAT_MY_SCORE;
  static const Texts cLST_POPUP_BTN_OK;
  static const Texts cLST_POPUP_TITLE_PLEASE_WAIT;
  static const Texts cLST_POPUP_MSG_CONNECTING_TO_THE_STORE;
  static const Texts cLST_POPUP_MSG_PLEASE_WAIT;
  static const Texts cLST_POPUP_TITLE_CONGRATULATIONS;
  static const Texts cLST_POPUP_MSG_YOU_EARNED;
  static const Texts cLST_POPUP_MSG_NEW_CUBE_UNLOCKED;
  static const Texts cLST_POPUP_MSG_FAILED_TO_SHARE;
  static const Texts cLST_POPUP_MSG_SCORE_SHARED;
  static const Texts cLST_POPUP_MSG_FREE_ORBS;
  static const Texts cLST_POPUP_TITLE_OOPS;
  static const Texts cLST_POPUP_MSG_PLEASE_TRY_AGAIN_LATER;
  static const Texts cLST_POPUP_TITLE_ERROR;
  static const Texts cLST_POPUP_MSG_TRANSACTION_FAILED;
  static const Texts cLST_POPUP_MSG_NO_INTERNET;
  static const Texts cLST_POPUP_TITLE_ALERT;
  static const Texts cLST_POPUP_MSG_TRANSACTIONS_HAVE_BEEN_RESTORED;
  static const Texts cLST_FEEDBACK_PERFECT;
  static const Texts cLST_FEEDBACK_GOOD;
  static const Texts cLST_FEEDBACK_OK;
  static const Texts cLST_POWER_BONUS;

  // Every table in order, with its entry count and its non-empty entries (for the debug
  // console and the checks of the tables).
  struct stTableInfo {
    std::string pName;
    int pEntries = 0;
    int pFilled = 0;
  };
  static std::vector<stTableInfo> mTables();

  // The text of a table in the current language (clGameData's language index); the English one
  // where that language's entry is empty.
  static const std::string& mGet(const Texts& aTable);

  // --- the player's language ------------------------------------------------------------------
  // The game's own texts that the tables above do not hold (menu captions, popups, the course's
  // banners), each by its English text, in the same languages (clGameTexts.cpp). Null entries
  // have no translation.
  struct stGameText {
    const char* pEnglish;
    std::array<const char*, cLANGUAGE_COUNT> pTexts;
  };
  static const std::vector<stGameText>& mGameTexts();
  // The tables whose texts the player meets (menus, popups), beside every game text.
  static const std::vector<const Texts*>& mPlayerTables();
  // The text shown for an English text in the current language: a game text or a table's entry
  // of that English text; the English text itself where there is no translation.
  static const std::string& mText(const std::string& aEnglish);
  // mText of an English text with a "%s" in it, the %s then replaced by aValue (a number, a
  // time): "%s behind your best" shows "0.40 s behind your best".
  static std::string mFormat(const std::string& aEnglish, const std::string& aValue);
  // Whether an English text has an entry in that language (English always has).
  static bool mHasText(const std::string& aEnglish, int aLanguageIdx);
  // Whether every text the player meets has an entry in that language.
  static bool mIsComplete(int aLanguageIdx);
  // The languages the options offer, in the order their row goes through them: the complete
  // ones, the system's (aSystemIdx) first, then the others in index order, English last (first
  // when it is the system's).
  static std::vector<int> mOfferedLanguages(int aSystemIdx);
  // The language's own name ("Français"), for the options.
  static std::string mLanguageName(int aLanguageIdx);
  // The index of a locale's language ("fr", "pt" + "BR", "zh" + "TW"), -1 for none of ours.
  static int mLanguageOfLocale(const std::string& aLanguage, const std::string& aCountry);
  // The system's language as an index (-1 when it is none of ours), from the environment the
  // desktop gives (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) or the browser's language on the web page.
  static int mSystemLanguage();
  // The language the game starts in: the saved choice when it is offered, else English.
  static int mStartLanguage(int aSaved);
};
