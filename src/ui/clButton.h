#pragma once
// A self-contained button with press states and callbacks, tested against its own 2D collider
// through the menu camera. Nothing in the game drives it: an owner calls mInput once per frame.
#include <functional>

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

class clButton : public engine::Component {
 public:
  enum class enControlType : int { Null = 0, Mouse = 1, Touch = 2 };
  enum class enControlState : int { Null = 0, Down = 1, Up = 2 };
  struct stControl {
    enControlType pType = enControlType::Null;
    enControlState pState = enControlState::Null;
  };
  inline static const engine::Vector3 cBUTTON_NORMAL_STATE_SCALE = {1, 1, 1};
  inline static const engine::Vector3 cBUTTON_PRESS_STATE_SCALE = {1.1f, 1.1f, 1};

  bool pEnabled = false;
  engine::Transform* pTransform = nullptr;
  stControl pControl;
  engine::Ref<engine::Camera> pCamera;
  std::function<void()> mOnEventDown;
  std::function<void()> mOnEventUp;
  std::function<void(enControlState)> mOnEvent;

  void mInput();  // one input step; only while enabled and a race runs
  void mEnabled(bool aEnabled) { pEnabled = aEnabled; }
  bool mPointInArea(engine::Vector2 aScreenPoint) const;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  void mSetInputControl(enControlState aState);
  void mApplySprites();
};
