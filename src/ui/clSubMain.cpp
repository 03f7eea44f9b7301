/*
 * Drives the main menu: it keeps the labels and the token count current, offers a pending news
 * entry, and turns button notifications into game events, popups or platform calls. Handlers that
 * change the game's flow go through the game manager, while questions go to the popup manager and
 * come back as notifications. The audio, leaderboard and store helpers are static, so other menus
 * can use them without a main menu instance.
 */
#include "src/ui/clSubMain.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameData.h"
#include "src/core/clGameManager.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clLocStrings.h"
#include "src/profile/clProfileManager.h"
#include "src/profile/clUnlockRules.h"
#include "src/services/clAndroidTools.h"
#include "src/services/clGameCenterWrapper.h"
#include "src/services/clGameService.h"
#include "src/services/clIOSTools.h"
#include "src/services/clNewsManager.h"
#include "src/services/clSoundManager.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clPopupManager.h"
#include "src/util/clAuxFunctions.h"

namespace {
// The store entry of the game. The desktop has no store application: its page opens in the browser.
const std::string cPACKAGE_ID = "com.brassloom.quorvane";
// Both addresses end in "id=", because ExecuteRateApp appends the package id directly to the one
// it picks.
const std::string cSTORE_APP_URL = "market://details?id=";
const std::string cSTORE_WEB_URL = "https://play.google.com/store/apps/details?id=";

// Gives null when there is no menu manager or it has no popup manager, so callers test the result
// before asking for a popup.
clPopupManager* popups() {
  clMenuManager* manager = clMenuManager::GetInstance();
  return manager ? manager->pPopupManager.get() : nullptr;
}
}  // namespace

void clSubMain::onStart() {
  if (txtLevel)
    txtLevel->text = clLocStrings::mText("Level") + " " + std::to_string(clGameData::pStage.pDisplay);
  if (txtTapToPlay) txtTapToPlay->text = clLocStrings::mGet(clLocStrings::cLST_SUB_MAIN_TAP_TO_PLAY);
  // Only logged: the spring methods test each pivot, so the menu still works without this one but
  // does not move it.
  if (!pMainPivot) engine::log("ERROR: Main Pivot is null");
  UpdateSoundVisualState();
  mShowTokens();
  if (clGameRefs::pProfileManager && clGameRefs::pProfileManager->mGetVibration())
    clIOSTools::Impact(clIOSTools::ImpactFeedback::Midium);
}

void clSubMain::mShowTokens() {
  clProfileManager* profile = clGameRefs::pProfileManager.get();
  if (!txtTokens || !profile) return;
  // The count is capped at the price, so a surplus never shows as more than full. If the price
  // were 100, 40 tokens would read "40/100" and 130 would read "100/100". With nothing left to
  // buy, the label is "all!" whatever the balance.
  txtTokens->text = profile->mGetProductsAvailableForPurchase()
                        ? std::to_string(std::min(profile->mGetShopTokens(), clUnlockRules::cUNLOCK_PRICE)) +
                              "/" + std::to_string(clUnlockRules::cUNLOCK_PRICE)
                        : "all!";
}

// Once the news feed has an entry ready that was not shown yet, it is offered over the main menu
// (when no other popup is up): button A opens its store page.
void clSubMain::onUpdate() {
  // Refreshed on each update, so tokens gained or spent while the menu is up appear without an
  // explicit call.
  mShowTokens();
  clNewsManager* news = clGameRefs::pNewsManager.get();
  clMenuManager* manager = clMenuManager::GetInstance();
  // The order matters: the pointers are tested before they are used, and mItsReady comes before
  // pData is read. A popup already in the list only postpones the offer, since the whole test runs
  // again on the next update.
  if (!news || !manager || !manager->pPopupManager || !manager->IsMenuIdle() ||
      !manager->pPopupManager->popupList.empty() || !news->mItsReady() || news->pData->pShown ||
      !news->mCanShow())
    return;
  news->mShow();
  manager->pPopupManager->RequestPopupYesNo(clPopupManager::POPUP_ID_NEWSFEED, "", "", "", "",
                                            NTF::NEWSFEED_RESULT, true);
}

void clSubMain::NTF_BTN_SHOP() {
  if (clGameRefs::pGameManager) clGameRefs::pGameManager->mEventBtShop();
}

void clSubMain::SpringInComponents() {
  // The list holds the addresses of the members, so the loop works on the references themselves,
  // and a pivot left unset in the template is skipped.
  for (auto* pivot : {&pMainPivot, &pTopPivot, &pTopRightPivot})
    if (*pivot) (*pivot)->SpringToShowingPosition(0);
}

void clSubMain::SpringOutComponents() {
  for (auto* pivot : {&pMainPivot, &pTopPivot, &pTopRightPivot})
    if (*pivot) (*pivot)->SpringToHiddenPosition(0);
}

void clSubMain::RegisterObservers() {
  // The last name is this class's own: it carries the answer to the question asked in OnBackKey.
  // Without it the quit popup would open but its answer would not reach NTF_QUIT_GAME_RESULT.
  // UnRegisterObservers must list the same names.
  mAddObservers({&NTF::BTN_PLAY, &NTF::BTN_LIKE, &NTF::BTN_TUTORIAL, &NTF::BTN_RATE_APP, &NTF::BTN_SHOP,
                 &NTF::BTN_GAME_CENTER, &NTF::BTN_SOUND, &NTF::SUB_MAIN_STATS, &NTF::PUSH_NOTIFICATION_POPUP,
                 &NTF::BTN_SETTINGS, &NTF::DBG_HEYZAP_SUITE, &NTF::DBG_PUSH_NOTIFICATION, &cNTF_QUIT_RESULT});
}

void clSubMain::UnRegisterObservers() {
  mRemoveObservers({&NTF::BTN_PLAY, &NTF::BTN_LIKE, &NTF::BTN_TUTORIAL, &NTF::BTN_RATE_APP, &NTF::BTN_SHOP,
                    &NTF::BTN_GAME_CENTER, &NTF::BTN_SOUND, &NTF::SUB_MAIN_STATS,
                    &NTF::PUSH_NOTIFICATION_POPUP, &NTF::BTN_SETTINGS, &NTF::DBG_HEYZAP_SUITE,
                    &NTF::DBG_PUSH_NOTIFICATION, &cNTF_QUIT_RESULT});
}

void clSubMain::NTF_BTN_PLAY() {
  if (clGameRefs::pGameManager) clGameRefs::pGameManager->mEventMainMenuBtPlay();
}

void clSubMain::NTF_BTN_LIKE() {
  // Offline, the check shows its own popup and the handler stops here, so neither the page nor the
  // unlock is reached.
  if (!VerifyInternetWithFeedbackPopup()) return;
  clAndroidTools::mCallFacebook();
  clUnlockRules::mUnlockSocialProduct();  // a like earns the social page's own racer look
}

void clSubMain::NTF_BTN_GAME_CENTER() { mShowLeaderboard(); }

void clSubMain::mShowLeaderboard() {
  clGameCenterWrapper& board = clGameCenterWrapper::pInstance();
  board.mSignInLocal();
  if (clGameRefs::pProfileManager) {
    const int64_t best = clGameRefs::pProfileManager->mGetScoreBest();
    // Only a strictly better score is reported. With 500 on the board, a best of 500 posts nothing
    // and 501 is posted; a profile without a score posts nothing either. The report comes before
    // the board is shown, so that the board can include it.
    if (best > 0 &&
        best > clGameService::mInstance().mBestScore(clGameCenterWrapper::cANDROID_LEADERBOARD_ID))
      board.mReportScore(best, "SCORE");
  }
  board.mShowLeaderboard();
}

void clSubMain::mShowLeaderboardPopup(const std::map<std::string, int64_t>& aBest) {
  clPopupManager* p = popups();
  if (!p) return;
  // Looked up with find, because the map is const and may have no entry for this board. A missing
  // entry and a stored zero both give the "no score yet" message.
  auto it = aBest.find(clGameCenterWrapper::cANDROID_LEADERBOARD_ID);
  const std::string message = it != aBest.end() && it->second > 0
                                  ? clLocStrings::mText("your best") + "\n" +
                                        clAuxFunctions::mFormatValue(static_cast<int>(it->second))
                                  : "no score yet:\nwin a race!";
  p->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "leaderboard", message,
                    clLocStrings::mGet(clLocStrings::cLST_POPUP_BTN_OK), "", true);
}

void clSubMain::NTF_BTN_SOUND() {
  mChangeAudioSetting();
  UpdateSoundVisualState();
}

void clSubMain::NTF_BTN_SETTINGS() {
  if (clMenuManager* manager = clMenuManager::GetInstance())
    manager->RequestMenuIndex(clMenuManager::SUB_IDX_OPTIONS);
}

bool clSubMain::OnBackKey() {
  clPopupManager* p = popups();
  // Without a popup manager the question cannot be asked, so the key is reported as not handled.
  // Once the popup is requested the key is used up, whatever the answer turns out to be.
  if (!p) return false;
  p->RequestPopupYesNo(clPopupManager::POPUP_ID_YES_NO_A, "quit?", "leave the river\nfor now?", "yes", "no",
                       cNTF_QUIT_RESULT, true);
  return true;
}

void clSubMain::NTF_QUIT_GAME_RESULT(const clNotification& n) {
  // Starts at a value that is no valid yes, and the handler also returns when the key is absent,
  // so only an explicit 0 quits.
  int32_t result = -1;
  if (!n.mTryGetInt(NTF::KEY_RESULT, result) || result != 0) return;
  engine::log("Quit from the main menu");
  engine::Scene::current()->quit();  // the quit hooks save the profile
}

bool clSubMain::VerifyInternetWithFeedbackPopup() {
  if (clAndroidTools::mIsConnected()) return true;
  if (clPopupManager* p = popups())
    p->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, clLocStrings::mGet(clLocStrings::cLST_POPUP_TITLE_ERROR),
                      clLocStrings::mGet(clLocStrings::cLST_POPUP_MSG_NO_INTERNET),
                      clLocStrings::mGet(clLocStrings::cLST_POPUP_BTN_OK), "", true);
  return false;
}

void clSubMain::ExecuteRateApp() {
  const bool desktop = engine::Input::deviceType() == engine::DeviceType::Desktop;
  engine::url::open((desktop ? cSTORE_WEB_URL : cSTORE_APP_URL) + cPACKAGE_ID);
  // Recorded right after the page is requested; url::open gives no result here that could hold it
  // back.
  if (clGameRefs::pProfileManager) clGameRefs::pProfileManager->mSetRate(1);
}

void clSubMain::mChangeAudioSetting() {
  clSoundManager* sound = clGameRefs::pSoundManager.get();
  if (!sound) return;
  sound->mSetSoundCapabilities(true);
  sound->mSetMusicCapabilities(true);
  // Read back after both changes, so the new state decides: sound 0 confirms that sound is on, and
  // switching it off cuts whatever is still playing.
  if (sound->mGetSoundCapabilities())
    sound->mPlaySound(0);
  else
    sound->mStopSound();
}

void clSubMain::mShowSoundState(engine::SpriteRenderer* aIcon, const engine::SpritePtr& aOn,
                                const engine::SpritePtr& aOff) {
  if (!aIcon) return;
  // Without a sound manager the icon shows the off sprite.
  const bool on = clGameRefs::pSoundManager && clGameRefs::pSoundManager->mGetSoundCapabilities();
  aIcon->sprite = on ? aOn : aOff;
}
