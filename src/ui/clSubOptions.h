#pragma once
// The options menu (sub-menu 1): sound, privacy page, tutorial reset, back; the legal line.
// After back is pressed every button but privacy is ignored.
//
//   { "type": "clSubOptions", "pMainPivot": "@Main:clMenuPositionComponent",
//     "srSoundIcon": "@Main/Sound/Icon:SpriteRenderer", "sprSoundOn": ..., "sprSoundOff": ...,
//     "txtCopyright": "@Main/Copyright:TextMesh" }
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clSubMenu.h"

class clSubOptions : public clSubMenu {
 public:
  // The message of the reset confirmation (its line break is part of it).
  inline static const std::string cRESET_TUTORIAL_MESSAGE = "the tutorial will show\nnext time you play";

  engine::Ref<clMenuPositionComponent> pMainPivot;
  engine::Ref<engine::SpriteRenderer> srSoundIcon;
  engine::SpritePtr sprSoundOn;
  engine::SpritePtr sprSoundOff;
  engine::Ref<engine::TextMesh> txtCopyright;
  bool willExit = false;

  void SpringInComponents() override;
  void SpringOutComponents() override;
  void RegisterObservers() override;
  void UnRegisterObservers() override;

  void NTF_BACK_BTN_PRESSED();
  void NTF_BTN_SOUND();
  void NTF_RESET_TUTORIAL_BTN();
  void NTF_BTN_PRIVACY();
  void mChangeTutorialSetting();
  void UpdateSoundVisualState();

 protected:
  void onStart() override;
};
