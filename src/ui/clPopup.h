#pragma once
// Base of every popup: the component on the root of a "Menus/Popups/" template. The popup manager
// creates it, gives it an id and a depth, calls the setters its request needs and removes it when
// one of its buttons is pressed, when it is dismissed or when its auto-dismiss time has passed.
// The setters of the base do nothing; each popup class overrides those its elements need.
//
//   { "type": "clPopupOk", "pivot": "@Pivot:clMenuPositionComponent", "caption": "@Pivot/Caption:TextMesh",
//     "message": "@Pivot/Message:TextMesh", "buttonA": "@Pivot/ButtonA:clMenuTouchComponent",
//     "buttonAText": "@Pivot/ButtonA/Label:TextMesh" }
#include <initializer_list>
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"

class clPopupManager;
class clFadeShadow;
class clMenuPositionComponent;
class clMenuTouchComponent;

class clPopup : public engine::Component {
 public:
  engine::Ref<clPopupManager> managerRef;  // owner; cleared on clean-up
  int popupType = 0;
  int popupID = 0;
  float zOrder = 0;                    // more negative is nearer the menu camera
  std::string resultNotificationName;  // posted with the pressed button's result; may be empty
  bool autoDismiss = false;
  float autoDismissTime = 0;
  float autoDismissElapsedTime = 0;
  engine::Ref<clFadeShadow> shadowInstance;
  engine::Ref<clMenuPositionComponent> pivot;  // the popup's animated group
  // A full-screen 2D collider kept just behind the popup: presses beside it reach nothing below.
  engine::Ref<engine::SceneObject> inputBlocker;

  virtual void SetCaption(const std::string& /*captionString*/) {}
  virtual void SetMessage(const std::string& /*textString*/) {}
  virtual void SetButtonAText(const std::string& /*textString*/) {}
  virtual void SetButtonBText(const std::string& /*textString*/) {}
  virtual void SetButtonCText(const std::string& /*textString*/) {}
  virtual void SetButtonDText(const std::string& /*textString*/) {}
  virtual void SetButtonANotification(const std::string& /*notificationName*/) {}
  virtual void SetButtonBNotification(const std::string& /*notificationName*/) {}
  virtual void SetButtonCNotification(const std::string& /*notificationName*/) {}
  virtual void SetButtonDNotification(const std::string& /*notificationName*/) {}
  virtual void SetButtonInputBlockerNotification(const std::string& /*notificationName*/) {}
  virtual void SetButtonSelfCancelNotification(const std::string& /*notificationName*/) {}
  virtual void WillCleanup() {}

  // WillCleanup, forget the manager, fade the shadow out.
  void Cleanup();
  // The depth of the popup and of both positions of its pivot.
  void SetZorder(float value);
  // The manager's shadow template, one unit behind the popup.
  void AttachShadow();

  // Wires a button: its touch-up posts aNotificationName with "dataStr" = this popup's id.
  void mWireButton(clMenuTouchComponent* aButton, const std::string& aNotificationName) const;
  static void mSetText(engine::TextMesh* aText, const std::string& aString);

 protected:
  void onStart() override;
  void onUpdate() override;
  // "ERROR: Null components found on popup: " + name when any is missing; true when all are set.
  bool mCheckElements(std::initializer_list<bool> aPresent) const;
};
