#pragma once
// The tutorial menu (sub-menu 3): a hand showing the drag (with the keys and a controller's stick
// on the desktop), and a go button that starts the race waiting behind the menu, once.
//
//   { "type": "clSubTutorial", "pMainPivot": "@Main:clMenuPositionComponent",
//     "tutorialAnimator": "@Main/Hand:Animator" }
#include "engine/anim/Animator.h"
#include "src/ui/clMenuPositionComponent.h"
#include "src/ui/clSubMenu.h"

class clSubTutorial : public clSubMenu {
 public:
  engine::Ref<clMenuPositionComponent> pMainPivot;
  engine::Ref<engine::Animator> tutorialAnimator;
  engine::Ref<engine::SceneObject> desktopHint;  // the keys and the controller: desktop only
  bool isDone = false;

  void SpringInComponents() override;
  void SpringOutComponents() override;
  void RegisterObservers() override;
  void UnRegisterObservers() override;
  void NTF_GO_GAME_BTN();

 protected:
  void onStart() override;
};
