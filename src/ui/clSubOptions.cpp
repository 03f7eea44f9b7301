/*
 * Runs the options menu: sound, tutorial reset, privacy page and the way back to the main menu.
 * The sound switch and its icon use clSubMain's static helpers, so both menus change and show the
 * same state. Once the back button sets willExit, further back, sound and tutorial presses are
 * ignored.
 */
#include "src/ui/clSubOptions.h"

#include "engine/platform/UrlOpener.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clLocStrings.h"
#include "src/profile/clProfileManager.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clPopupManager.h"
#include "src/ui/clSubMain.h"

namespace {
// The advertising network's privacy policy.
const std::string cPRIVACY_POLICY_URL = "https://ads.brassloom.com/home/privacy-policy/";
}  // namespace

void clSubOptions::onStart() {
  if (txtCopyright) txtCopyright->text = clGameDefs::cCOPYRIGHT_NOTICE;
  UpdateSoundVisualState();
}

void clSubOptions::SpringInComponents() {
  if (pMainPivot) pMainPivot->SpringToShowingPosition(0);
}

void clSubOptions::SpringOutComponents() {
  if (pMainPivot) pMainPivot->SpringToHiddenPosition(0);
}

void clSubOptions::RegisterObservers() {
  mAddObservers({&NTF::BTN_SOUND, &NTF::BACK_BTN_PRESSED, &NTF::RESET_TUTORIAL_BTN, &NTF::BTN_PRIVACY});
}

void clSubOptions::UnRegisterObservers() {
  mRemoveObservers({&NTF::BTN_SOUND, &NTF::BACK_BTN_PRESSED, &NTF::RESET_TUTORIAL_BTN, &NTF::BTN_PRIVACY});
}

void clSubOptions::NTF_BACK_BTN_PRESSED() {
  if (willExit) return;
  // Set before anything else, so a second back press cannot request the main menu again.
  willExit = true;
  // The pivot starts to leave at once, without waiting for the menu manager to act on the request.
  SpringOutComponents();
  if (clMenuManager* manager = clMenuManager::GetInstance())
    manager->RequestMenuIndex(clMenuManager::SUB_IDX_MAIN_MENU);
}

void clSubOptions::NTF_BTN_SOUND() {
  if (willExit) return;
  clSubMain::mChangeAudioSetting();
  UpdateSoundVisualState();
}

void clSubOptions::NTF_RESET_TUTORIAL_BTN() {
  if (willExit) return;
  mChangeTutorialSetting();
  // The setting is already changed by now; without a popup manager just the message is lost.
  clMenuManager* manager = clMenuManager::GetInstance();
  if (manager && manager->pPopupManager)
    manager->pPopupManager->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "", cRESET_TUTORIAL_MESSAGE,
                                           clLocStrings::mGet(clLocStrings::cLST_POPUP_BTN_OK), "", true);
}

void clSubOptions::NTF_BTN_PRIVACY() { engine::url::open(cPRIVACY_POLICY_URL); }

void clSubOptions::mChangeTutorialSetting() {
  if (!clGameRefs::pProfileManager) return;
  clGameRefs::pProfileManager->mSetTutorial(true);
  // Saved right away, so the tutorial setting does not depend on a later save.
  clGameRefs::pProfileManager->mSaveData();
}

void clSubOptions::UpdateSoundVisualState() {
  clSubMain::mShowSoundState(srSoundIcon.get(), sprSoundOn, sprSoundOff);
}
