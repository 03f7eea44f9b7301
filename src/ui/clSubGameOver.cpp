/*
 * Fills in the outcome and the scores when the menu starts and sends the player's choice to the
 * game manager. onStart turns the buttons' input off, and onUpdate turns it on once, when the
 * menus are at rest and no press is held. The main menu and retry handlers turn it off again, ask
 * the menu manager to clear the menu, and then raise the matching event.
 */
#include "src/ui/clSubGameOver.h"

#include "engine/input/Input.h"
#include "src/core/clGameData.h"
#include "src/core/clGameManager.h"
#include "src/core/clGameRefs.h"
#include "src/profile/clProfileManager.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clSubMain.h"
#include "src/util/clAuxFunctions.h"

void clSubGameOver::SpringInComponents() {
  if (pMainPivot) pMainPivot->SpringToShowingPosition(0);
}

void clSubGameOver::SpringOutComponents() {
  if (pMainPivot) pMainPivot->SpringToHiddenPosition(0);
}

void clSubGameOver::RegisterObservers() {
  // UnRegisterObservers lists the same six names. A name added here has to go there too, or its
  // observer outlives the menu's exit.
  mAddObservers({&NTF::GO_MENU_BTN, &NTF::TRY_AGAIN_BTN, &NTF::GAME_CENTER, &NTF::GO_SHOP_BTN,
                 &NTF::FACE_LIKE, &NTF::BTN_RATE_APP});
}

void clSubGameOver::UnRegisterObservers() {
  mRemoveObservers({&NTF::GO_MENU_BTN, &NTF::TRY_AGAIN_BTN, &NTF::GAME_CENTER, &NTF::GO_SHOP_BTN,
                    &NTF::FACE_LIKE, &NTF::BTN_RATE_APP});
}

void clSubGameOver::onStart() {
  for (auto& b : buttonsToActivateArray)
    if (b) b->SetInputEnabled(false);
  hasEnabledButton = false;
  elapsedTime = 0;
  // Saved as the menu opens, so the save does not depend on which button is pressed, if any.
  if (clGameRefs::pProfileManager) clGameRefs::pProfileManager->mSaveData();
  // Only Victory gets the completed text; every other end state reads as a defeat.
  if (txtOutcome)
    txtOutcome->text =
        clGameData::pGame.pEndState == clGameData::enGameEnd::Victory ? "Level\nCompleted!" : "Try\nAgain!";
  if (txtBest && clGameRefs::pProfileManager)
    txtBest->text = clAuxFunctions::mFormatValue(clGameRefs::pProfileManager->mGetScoreBest());
  if (txtScore) txtScore->text = clAuxFunctions::mFormatValue(clGameData::pProperties.pScore);
  currentState = STATE_WAIT_STOP_MOVING;
}

void clSubGameOver::onUpdate() {
  if (currentState == STATE_WAIT_STOP_MOVING && pMainPivot && pMainPivot->IsIdle()) currentState = STATE_IDLE;
  clMenuManager* manager = clMenuManager::GetInstance();
  if (hasEnabledButton || !manager || !manager->IsMenuIdle()) return;
  // The finger (or button) that ended the race must be lifted first.
  if (engine::Input::touchCount() > 0) return;
  if (engine::Input::deviceType() == engine::DeviceType::Desktop && engine::Input::getButton("Fire1")) return;
  for (auto& b : buttonsToActivateArray)
    if (b) b->SetInputEnabled(true);
  hasEnabledButton = true;
}

void clSubGameOver::DisableButtons() {
  // hasEnabledButton stays true, so onUpdate returns early and does not switch the buttons back on
  // while the menu leaves. Calling this twice does no harm.
  for (auto& b : buttonsToActivateArray)
    if (b) b->SetInputEnabled(false);
}

// Continue: the main menu (the same stage after a defeat).
void clSubGameOver::NTF_GO_MENU_BTN() {
  DisableButtons();
  if (clMenuManager* manager = clMenuManager::GetInstance()) manager->RequestClearMenu();
  if (clGameRefs::pGameManager) clGameRefs::pGameManager->mEventResultsBtContinue();
}

// Retry: the stage just raced, at once.
void clSubGameOver::NTF_TRY_AGAIN_BTN() {
  DisableButtons();
  if (clMenuManager* manager = clMenuManager::GetInstance()) manager->RequestClearMenu();
  if (clGameRefs::pGameManager) clGameRefs::pGameManager->mEventResultsBtRetry();
}

void clSubGameOver::NTF_GAME_CENTER() { clSubMain::mShowLeaderboard(); }
