#include "src/ui/clSubTutorial.h"

#include "engine/input/Input.h"
#include "src/core/clGameManager.h"
#include "src/core/clGameRefs.h"
#include "src/ui/clKeyHint.h"
#include "src/ui/clNotificationCenter.h"

void clSubTutorial::onStart() {
  isDone = false;
  if (desktopHint) desktopHint->setActive(clKeyHint::mKeysAtHand());
}

void clSubTutorial::SpringInComponents() {
  if (pMainPivot) pMainPivot->SpringToShowingPosition(0);
}

void clSubTutorial::SpringOutComponents() {
  if (pMainPivot) pMainPivot->SnapToHiddenPosition();
}

void clSubTutorial::RegisterObservers() { mAddObservers({&NTF::GO_GAME_BTN}); }
void clSubTutorial::UnRegisterObservers() { mRemoveObservers({&NTF::GO_GAME_BTN}); }

void clSubTutorial::NTF_GO_GAME_BTN() {
  if (isDone) return;
  isDone = true;
  if (tutorialAnimator) tutorialAnimator->speed = 0;  // the hand freezes where it is
  // Into the race waiting behind the menu (or back to the main menu when the tutorial was opened
  // by itself).
  if (clGameRefs::pGameManager) clGameRefs::pGameManager->mEventTutorialEnd();
}
