#pragma once
// Turns the 2D collider on its object into a menu button: it watches the first touch (and, on a
// desktop, the primary mouse button), grows the element while pressed, plays a click and posts
// its notification names on the bus: touchDownNotification on press, touchUpNotification on a
// release over itself. A release elsewhere posts nothing.
//
//   { "type": "clMenuTouchComponent", "touchEventsEnabled": true, "touchUpNotification": "NTF_BTN_PLAY",
//     "enterKey": true }   plus a BoxCollider2D or CircleCollider2D on the same object
//
// backKey / enterKey mark the button the desktop's Escape / Enter and Space press (clMenuManager).
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "src/ui/clNotification.h"

class clMenuTouchComponent : public engine::Component {
 public:
  enum RollOverType { SCALE = 0, TEXTURE = 1 };
  inline static const std::string HASHTABLE_STR = "dataStr";
  inline static const std::string HASHTABLE_STR2 = "dataStr2";

  bool useGameCamera = false;
  engine::Ref<engine::Camera> pCamera;
  engine::Vector3 pOriginalScale = engine::Vector3::one();
  engine::Vector3 pRolloverScale = engine::Vector3::one();
  bool isInputEnabled = true;
  bool previousInputEnableState = true;
  bool rolloverEnabled = true;
  RollOverType rollOverType = SCALE;
  bool isRollOverStateOn = false;
  bool touchEventsEnabled = false;
  std::string touchDownNotification;
  std::string touchUpNotification;
  std::string touchNotificationHash;   // first data value; no data when empty
  std::string touchNotificationHash2;  // second data value
  bool soundOnTouchDown = true;
  int touchDownSoundID = 0;
  bool requestWasByMouseClick = false;
  bool debugTouchUp = false;
  engine::Vector2 lastTouchPosition = {-5000, 5000};
  bool backKey = false;
  bool enterKey = false;
  std::string letterKey;  // a letter key that presses this button ("r": retry), empty for none

  void SetInputEnabled(bool state);
  void RestorePreviousInputState();

  // Whether the screen point lies over this element (its collider is the one the query finds).
  bool mIsOverElement(engine::Vector2 aScreenPoint, engine::Vector2* aWorldPoint = nullptr) const;
  // A key press of this button: the touch-down (with its click) and the touch-up at once.
  void mPressByKey();
  // The live touch components (enabled, on active objects), in the order they were enabled.
  static const std::vector<engine::Ref<clMenuTouchComponent>>& mLive();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void mPostTouchDown();
  void mPostTouchUp();
  std::optional<clNotification::Data> mData() const;
  engine::Collider2D* mCollider() const;
};
