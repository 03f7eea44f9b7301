#pragma once
// The pause card (sub-menu 4): resume (also Escape and P), restart the race, back to the main
// menu, and the sound switch. The race stays behind it, stopped; the card's buttons reach the
// game manager, which owns the pause.
//
//   { "type": "clSubPause", "pMainPivot": "@Main:clMenuPositionComponent",
//     "srSoundIcon": "@Main/Sound/Icon:SpriteRenderer", "sprSoundOn": ..., "sprSoundOff": ... }
#include "engine/render/SpriteRenderer.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clSubMenu.h"

class clSubPause : public clSubMenu {
 public:
  engine::Ref<clMenuPositionComponent> pMainPivot;
  engine::Ref<engine::SpriteRenderer> srSoundIcon;
  engine::SpritePtr sprSoundOn;
  engine::SpritePtr sprSoundOff;
  bool willExit = false;  // a button was pressed: the card is leaving

  void SpringInComponents() override;
  void SpringOutComponents() override;
  void RegisterObservers() override;
  void UnRegisterObservers() override;

  void NTF_BTN_RESUME();
  void NTF_BTN_RESTART();
  void NTF_GO_MENU_BTN();
  void NTF_BTN_SOUND();
  void UpdateSoundVisualState();

 protected:
  void onStart() override;
};
