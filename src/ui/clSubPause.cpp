/*
 * Passes the pause card's choices to the game manager and switches the sound through the main
 * menu's shared helpers. The card springs in with a shadow behind it, and both are dismissed
 * together. Resume, restart and main menu share willExit, so the first one pressed wins and later
 * presses, including sound, are ignored until onStart clears it.
 */
#include "src/ui/clSubPause.h"

#include "src/core/clGameManager.h"
#include "src/core/clGameRefs.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clSubMain.h"

void clSubPause::onStart() {
  willExit = false;
  UpdateSoundVisualState();
}

void clSubPause::SpringInComponents() {
  if (pMainPivot) pMainPivot->SpringToShowingPosition(0);
  AttachShadow();
}

void clSubPause::SpringOutComponents() {
  if (pMainPivot) pMainPivot->SpringToHiddenPosition(0);
  RemoveShadow();
}

void clSubPause::RegisterObservers() {
  mAddObservers({&NTF::BTN_RESUME, &NTF::BTN_RESTART, &NTF::GO_MENU_BTN, &NTF::BTN_SOUND});
}

void clSubPause::UnRegisterObservers() {
  mRemoveObservers({&NTF::BTN_RESUME, &NTF::BTN_RESTART, &NTF::GO_MENU_BTN, &NTF::BTN_SOUND});
}

void clSubPause::NTF_BTN_RESUME() {
  if (willExit) return;
  // Set before the event is raised, so a notification arriving during that call is already
  // ignored.
  willExit = true;
  if (clGameRefs::pGameManager) clGameRefs::pGameManager->mEventResume();
}

void clSubPause::NTF_BTN_RESTART() {
  if (willExit) return;
  willExit = true;
  if (clGameRefs::pGameManager) clGameRefs::pGameManager->mEventPauseBtRestart();
}

void clSubPause::NTF_GO_MENU_BTN() {
  if (willExit) return;
  willExit = true;
  if (clGameRefs::pGameManager) clGameRefs::pGameManager->mEventPauseBtMainMenu();
}

void clSubPause::NTF_BTN_SOUND() {
  // Does not set willExit itself: the switch can be used repeatedly while the card stays open.
  if (willExit) return;
  clSubMain::mChangeAudioSetting();
  UpdateSoundVisualState();
}

void clSubPause::UpdateSoundVisualState() {
  clSubMain::mShowSoundState(srSoundIcon.get(), sprSoundOn, sprSoundOff);
}
