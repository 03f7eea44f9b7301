// The main and options menus in the real first scene, pressed with the scripted mouse: every
// button does what its notification says, the sound switch is kept in "sound.dat", and the
// options menu's back button acts once.
#include <fstream>
#include <iterator>

#include "MenuSceneFixture.h"
#include "src/core/clGameData.h"
#include "src/profile/clProfileManager.h"
#include "src/services/clAndroidTools.h"
#include "src/services/clGameCenterWrapper.h"
#include "src/services/clGameService.h"
#include "src/services/clSoundManager.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clSubMain.h"
#include "src/ui/clSubOptions.h"

namespace {
using menu_scene::MenuScene;

std::string fileBytes(const std::string& aPath) {
  std::ifstream f(aPath, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string shown;
  for (unsigned char c : bytes) shown += std::to_string(c);
  return shown;  // "10": music on, sound off
}

struct MenuButtons : MenuScene {
  clSoundManager* sound() const { return clGameRefs::pSoundManager.get(); }
  clProfileManager* profile() const { return clGameRefs::pProfileManager.get(); }
  int shownIndex() const { return menus()->activeSubMenuIndex; }
  // The sound icon of the shown menu shows the "on" sprite.
  bool iconSaysOn() const {
    clSubMenu* sub = menus()->pSubMenu.get();
    if (auto* m = dynamic_cast<clSubMain*>(sub)) return m->srSoundIcon->sprite == m->sprSoundOn;
    if (auto* o = dynamic_cast<clSubOptions*>(sub)) return o->srSoundIcon->sprite == o->sprSoundOn;
    return false;
  }
  bool openOptions() {
    return press(NTF::BTN_SETTINGS) && settle() && shownIndex() == clMenuManager::SUB_IDX_OPTIONS;
  }
};
}  // namespace

TEST_F(MenuButtons, TheSoundButtonInvertsSoundAndMusicInBothMenusAndSavesThem) {
  ASSERT_FALSE(sound()->mGetSoundCapabilities() || sound()->mGetMusicCapabilities()) << "a first start";
  sound()->mSetMusicCapabilities(true, true);  // switches that differ stay different
  ASSERT_TRUE(press(NTF::BTN_SOUND));
  EXPECT_TRUE(sound()->mGetSoundCapabilities());
  EXPECT_FALSE(sound()->mGetMusicCapabilities());
  EXPECT_TRUE(iconSaysOn());
  EXPECT_EQ(fileBytes(s.game.savedFile("sound.dat")), "01");  // music, then sound

  ASSERT_TRUE(openOptions());
  EXPECT_TRUE(iconSaysOn()) << "the options menu starts with the current state";
  ASSERT_TRUE(press(NTF::BTN_SOUND));
  EXPECT_FALSE(sound()->mGetSoundCapabilities());
  EXPECT_TRUE(sound()->mGetMusicCapabilities());
  EXPECT_FALSE(iconSaysOn());
  EXPECT_EQ(fileBytes(s.game.savedFile("sound.dat")), "10");
}

TEST_F(MenuButtons, EachButtonDoesWhatItsNotificationSays) {
  const std::string store = "https://play.google.com/store/apps/details?id=com.brassloom.quorvane";
  ASSERT_TRUE(press(NTF::BTN_RATE_APP));
  EXPECT_EQ(opened, std::vector<std::string>{store});
  EXPECT_TRUE(profile()->mGetRateReview()) << "the profile records that the player rated";

  // Like, offline: the no-internet popup and no page; online: the maker's social page.
  opened.clear();
  clAndroidTools::mSetPhoneDevice(true);  // the window's answers, without a window
  clAndroidTools::mSetConnected(false);
  ASSERT_TRUE(press(NTF::BTN_LIKE) && settle());
  EXPECT_EQ(popupText(), "error|no internet?|OK");
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(answerPopup());
  EXPECT_EQ(topPopup(), nullptr);
  clAndroidTools::mSetConnected(true);
  ASSERT_TRUE(press(NTF::BTN_LIKE));
  EXPECT_EQ(opened, std::vector<std::string>{"https://twitter.com/brassloomgames"});
  EXPECT_EQ(topPopup(), nullptr);

  // Leaderboard: the local board, holding the player's best, in a popup.
  profile()->mSetScore(1234);
  ASSERT_TRUE(press(NTF::BTN_GAME_CENTER) && settle());
  EXPECT_EQ(popupText(), "leaderboard|your best\n1,234|OK");
  EXPECT_EQ(clGameService::mInstance().mBestScore(clGameCenterWrapper::cANDROID_LEADERBOARD_ID), 1234);
  ASSERT_TRUE(answerPopup());

  // Options: privacy page, reset tutorial with its two-line popup, back to the main menu.
  ASSERT_TRUE(openOptions());
  opened.clear();
  ASSERT_TRUE(press(NTF::BTN_PRIVACY));
  EXPECT_EQ(opened, std::vector<std::string>{"https://ads.brassloom.com/home/privacy-policy/"});
  profile()->mSetTutorial(false);
  profile()->mSaveData();
  ASSERT_TRUE(press(NTF::RESET_TUTORIAL_BTN) && settle());
  EXPECT_TRUE(profile()->mGetTutorial());
  EXPECT_EQ(popupText(), "|the tutorial will show\nnext time you play|OK");
  ASSERT_TRUE(answerPopup());
  clProfileManagerDefs::clData saved;
  std::ifstream file(s.game.savedFile("profiles.dat"), std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(clProfileManager::mDecode(bytes, saved, nullptr));
  EXPECT_TRUE(saved.pTutorial) << "saved at once";
  ASSERT_TRUE(press(NTF::BACK_BTN_PRESSED) && settle());
  EXPECT_EQ(shownIndex(), clMenuManager::SUB_IDX_MAIN_MENU);

  // Play, with the tutorial reset: the tutorial menu first, its go button starts the race after
  // the countdown, and that race is the tutorial's.
  ASSERT_TRUE(press(NTF::BTN_PLAY) && settle());
  EXPECT_EQ(shownIndex(), clMenuManager::SUB_IDX_TUTORIAL);
  ASSERT_TRUE(press(NTF::GO_GAME_BTN));
  EXPECT_TRUE(s.stepUntil([] { return clGameData::pGame.pRunning; }, 300));
  EXPECT_EQ(shownIndex(), clMenuManager::SUB_IDX_NONE);
  EXPECT_EQ(clGameData::pGame.pMode, clGameData::enGameMode::Tutorial);
}

TEST_F(MenuButtons, OptionsBackPressedTwiceActsOnceAndLocksTheOtherButtons) {
  ASSERT_TRUE(openOptions());
  clSubMenu* options = menus()->pSubMenu.get();
  const bool soundBefore = sound()->mGetSoundCapabilities();
  // Two presses in one frame, as back and Escape together would be; the second asks for nothing.
  clNotificationCenter::PostNotification(nullptr, NTF::BACK_BTN_PRESSED);
  ASSERT_EQ(menus()->requestedMenuIndexBuffer, clMenuManager::SUB_IDX_MAIN_MENU);
  menus()->requestedMenuIndexBuffer = clMenuManager::SUB_IDX_NONE;  // as if the manager took it
  clNotificationCenter::PostNotification(nullptr, NTF::BACK_BTN_PRESSED);
  EXPECT_EQ(menus()->requestedMenuIndexBuffer, clMenuManager::SUB_IDX_NONE);
  // The menu is leaving: its sound and reset buttons are ignored, the privacy page still opens.
  clNotificationCenter::PostNotification(nullptr, NTF::BTN_SOUND);
  clNotificationCenter::PostNotification(nullptr, NTF::RESET_TUTORIAL_BTN);
  clNotificationCenter::PostNotification(nullptr, NTF::BTN_PRIVACY);
  EXPECT_EQ(sound()->mGetSoundCapabilities(), soundBefore);
  EXPECT_EQ(topPopup(), nullptr);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(menus()->pSubMenu.get(), options);
}
