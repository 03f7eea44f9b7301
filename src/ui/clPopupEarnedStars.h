/*
 * Declares popups that forward the manager's generic setters to their own template elements. A
 * notification setter goes through mWireButton, which also stores the popup's id in the button, so
 * popupID has to be assigned before the setter is called. Elements the template leaves out are
 * null, and both helpers skip them.
 */
#pragma once
// The reward popups: stars earned (clPopupEarnedStars, "+" and the amount), the end of a run
// (clPopupEndRun) and earnings while away (clPopupOfflineEarnings). No code of the game fills
// their amounts; a popup template may set them.
#include <string>

#include "engine/render/TextMesh.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clPopup.h"

class clPopupEarnedStars : public clPopup {
 public:
  // Shared by all instances and kept from one popup to the next until it is overwritten or
  // resetPopupState puts it back to 0.
  static int rewardAmount;  // 0 unless set
  engine::Ref<engine::TextMesh> caption;
  engine::Ref<engine::TextMesh> message;
  engine::Ref<clMenuTouchComponent> buttonA;
  engine::Ref<engine::TextMesh> buttonAText;
  engine::Ref<engine::TextMesh> amountText;

  void SetCaption(const std::string& s) override { mSetText(caption.get(), s); }
  void SetMessage(const std::string& s) override { mSetText(message.get(), s); }
  void SetButtonAText(const std::string& s) override { mSetText(buttonAText.get(), s); }
  void SetButtonANotification(const std::string& n) override { mWireButton(buttonA.get(), n); }

 protected:
  void onStart() override;
};

// Overrides only the notification setters, so captions, messages and button texts sent by a
// request fall through to the empty base versions and the labels keep their template text.
class clPopupEndRun : public clPopup {
 public:
  engine::Ref<engine::TextMesh> txtYouEarned;
  engine::Ref<engine::TextMesh> txtAmount;
  engine::Ref<engine::TextMesh> txtThisRun;
  engine::Ref<clMenuTouchComponent> buttonA;
  engine::Ref<engine::TextMesh> buttonAText;
  engine::Ref<clMenuTouchComponent> buttonB;
  engine::Ref<engine::TextMesh> buttonBText;

  void SetButtonANotification(const std::string& n) override { mWireButton(buttonA.get(), n); }
  void SetButtonBNotification(const std::string& n) override { mWireButton(buttonB.get(), n); }
  void WillCleanup() override;

 protected:
  void onStart() override;
};

// Takes button notifications but no texts, like clPopupEndRun. The cross-promo object is switched
// off at start, whatever state the template gave it.
class clPopupOfflineEarnings : public clPopup {
 public:
  engine::Ref<engine::TextMesh> txtYouEarned;
  engine::Ref<engine::TextMesh> txtAmount;
  engine::Ref<engine::TextMesh> txtWhileOffline;
  engine::Ref<clMenuTouchComponent> buttonA;
  engine::Ref<engine::TextMesh> buttonAText;
  engine::Ref<clMenuTouchComponent> buttonB;
  engine::Ref<engine::TextMesh> buttonBText;
  engine::Ref<engine::SceneObject> btnCrossPromo;
  // Set to false at start and again when a promo fails to show.
  bool didShowPromo = false;

  void SetButtonANotification(const std::string& n) override { mWireButton(buttonA.get(), n); }
  void SetButtonBNotification(const std::string& n) override { mWireButton(buttonB.get(), n); }
  void WillCleanup() override;
  void OnCrossPromoFail();
  void NTF_CROSS_PROMO() {}  // nobody registers the name

 protected:
  void onStart() override;
};
