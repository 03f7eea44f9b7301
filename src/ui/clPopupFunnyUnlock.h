#pragma once
// The unlock popup: its two halves spring in after a second and its buttons appear then, or
// earlier when the ball animation (clUnlockBallPivot) calls for them. With a product to unlock
// (BallToBeUnlockedIndex), its racer look drops in with the ball under a "new" badge and its name;
// button A races with it, button B keeps it for later.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/TextMesh.h"
#include "src/ui/clPopup.h"

class clMenuPositionComponent;
class clMenuTouchComponent;

class clPopupFunnyUnlock : public clPopup {
 public:
  static int BallToBeUnlockedIndex;  // -1 at start
  engine::Ref<clMenuPositionComponent> pivotLeft;
  engine::Ref<clMenuPositionComponent> pivotRight;
  engine::Ref<engine::SceneObject> confetiPivot;
  engine::Ref<engine::TextMesh> txtCaption;
  engine::Ref<engine::TextMesh> txtShare;
  engine::Ref<clMenuTouchComponent> buttonA;
  engine::Ref<engine::SceneObject> ball;
  engine::Ref<engine::SceneObject> buttonSprite;
  std::vector<engine::Ref<engine::SceneObject>> buttonsToActivate;
  engine::Ref<engine::SceneObject> stonePivot;
  float elapsedTime = 0;  // -1 once the halves have sprung in
  engine::Ref<clMenuTouchComponent> buttonB;
  engine::Ref<engine::SceneObject> pLookPivot;
  engine::Ref<engine::SceneObject> pNewBadge;
  // The looks beside the new one in the shop's row, on the two side panels: in their colours
  // when unlocked, a dark shape with "? ? ?" when not.
  std::vector<engine::Ref<engine::SceneObject>> pNeighbourLooks;
  std::vector<engine::Ref<engine::TextMesh>> pNeighbourCaptions;
  static constexpr engine::Color cLOCKED_TINT{0.17f, 0.18f, 0.26f, 1.0f};

  // The texts are fixed in the template: these three do nothing.
  void SetCaption(const std::string&) override {}
  void SetMessage(const std::string&) override {}
  void SetButtonAText(const std::string&) override {}
  void SetButtonANotification(const std::string& n) override;
  void SetButtonBNotification(const std::string& n) override;
  void WillCleanup() override;

  void Enable_Ok_Btn();
  void mFireParticle(const std::string& aParticle, engine::Vector3 aPosition, bool aLocal);
  void NTF_UNLOCK_CHAR_SHARE() {}
  void NTF_UNLOCK_POPUP_SHARE_GRAB_DONE() {}

 protected:
  void mShowNeighbours(int aProduct);
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
};

// On the unlock popup's ball: its animation events light the impact particles and, the first
// time, bring up the popup's buttons.
class clUnlockBallPivot : public engine::Component {
 public:
  engine::Ref<clPopupFunnyUnlock> popupScript;
  engine::Ref<engine::SceneObject> impactParticles;
  bool hasSetOkBtnActive = false;

  void ANIM_EVENT_IMPACT();
  void ANIM_EVENT_ACTIVATE_OK_BTN();
};
