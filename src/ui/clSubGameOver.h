#pragma once
// The end-of-race menu (sub-menu 2): the outcome, the scores, and main menu, try again and
// leaderboard buttons that take input only once the menus have settled and nothing presses the
// screen, so the touch that ended the race cannot press one.
//
//   { "type": "clSubGameOver", "pMainPivot": "@Main:clMenuPositionComponent",
//     "buttonsToActivateArray": ["@Main/Menu:clMenuTouchComponent", ...],
//     "txtOutcome": "@Main/Outcome:TextMesh", "txtBest": ..., "txtScore": ... }
#include <vector>

#include "engine/render/TextMesh.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clSubMenu.h"

class clSubGameOver : public clSubMenu {
 public:
  static constexpr int STATE_WAIT_STOP_MOVING = 0;
  static constexpr int STATE_IDLE = 1;

  int currentState = STATE_WAIT_STOP_MOVING;
  bool hasEnabledButton = false;
  engine::Ref<clMenuPositionComponent> pMainPivot;
  std::vector<engine::Ref<clMenuTouchComponent>> buttonsToActivateArray;
  engine::Ref<engine::TextMesh> txtOutcome;
  engine::Ref<engine::TextMesh> txtBest;
  engine::Ref<engine::TextMesh> txtScore;
  float elapsedTime = 0;

  void SpringInComponents() override;
  void SpringOutComponents() override;
  void RegisterObservers() override;
  void UnRegisterObservers() override;

  void NTF_GO_MENU_BTN();
  void NTF_TRY_AGAIN_BTN();
  void NTF_GAME_CENTER();
  void DisableButtons();

 protected:
  void onStart() override;
  void onUpdate() override;
};
