#pragma once
// The text popups: one button (clPopupOk, the game's own "Menus/Popups/PopupOk"), two
// (clPopupYesNo), three (clPopupYesNoCancel) and none (clPopupNoButtons, usually auto-dismissed).
// Each checks on its first frame that its elements are configured.
//
//   { "type": "clPopupYesNo", "pivot": "@Pivot:clMenuPositionComponent", "caption":
//   "@Pivot/Caption:TextMesh",
//     "message": "@Pivot/Message:TextMesh", "buttonA": "@Pivot/ButtonA:clMenuTouchComponent",
//     "buttonAText": "@Pivot/ButtonA/Label:TextMesh", "buttonB": "...", "buttonBText": "..." }
#include "engine/render/TextMesh.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clPopup.h"

class clPopupNoButtons : public clPopup {
 public:
  engine::Ref<engine::TextMesh> caption;
  engine::Ref<engine::TextMesh> message;

  void SetCaption(const std::string& s) override { mSetText(caption.get(), s); }
  void SetMessage(const std::string& s) override { mSetText(message.get(), s); }

 protected:
  void onStart() override;
};

class clPopupOk : public clPopupNoButtons {
 public:
  engine::Ref<clMenuTouchComponent> buttonA;
  engine::Ref<engine::TextMesh> buttonAText;

  void SetButtonAText(const std::string& s) override { mSetText(buttonAText.get(), s); }
  void SetButtonANotification(const std::string& n) override { mWireButton(buttonA.get(), n); }

 protected:
  void onStart() override;
};

class clPopupYesNo : public clPopupOk {
 public:
  engine::Ref<clMenuTouchComponent> buttonB;
  engine::Ref<engine::TextMesh> buttonBText;

  void SetButtonBText(const std::string& s) override { mSetText(buttonBText.get(), s); }
  void SetButtonBNotification(const std::string& n) override { mWireButton(buttonB.get(), n); }

 protected:
  void onStart() override;
};

class clPopupYesNoCancel : public clPopupYesNo {
 public:
  engine::Ref<clMenuTouchComponent> buttonC;
  engine::Ref<engine::TextMesh> buttonCText;

  void SetButtonCText(const std::string& s) override { mSetText(buttonCText.get(), s); }
  void SetButtonCNotification(const std::string& n) override { mWireButton(buttonC.get(), n); }

 protected:
  void onStart() override;
};
