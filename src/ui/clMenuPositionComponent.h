#pragma once
// Moves a menu element (a pivot) between a showing and a hidden local position with the damped
// spring on the same object. With useWorldPosition the x offsets scale with the camera's aspect,
// so elements keep to the screen's sides on wider screens.
//
//   { "type": "clMenuPositionComponent", "showingPosition": [0, 4.3, 0], "hiddenPosition": [0, 6.5, 0],
//     "isHidding": true, "useWorldPosition": false, "useGameCamera": false }   plus a clSpring2D
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "src/ui/clSpring2D.h"

class clMenuPositionComponent : public engine::Component {
 public:
  // The aspect (width / height) the menus are laid out for.
  static constexpr float cREFERENCE_ASPECT = 0.7496617f;

  engine::Ref<engine::Camera> pCamera;
  bool processingSpring = false;
  engine::Ref<clSpring2D> springComponent;
  bool useGameCamera = false;
  bool useWorldPosition = false;
  bool isHidding = false;  // start hidden
  engine::Vector3 showingPosition;
  engine::Vector3 hiddenPosition;
  float pOriginalShowingOffset = 0;
  float pOriginalHiddingOffset = 0;
  engine::Vector2 pWorkingShowingPosition;
  engine::Vector2 pWorkingHiddenPosition;
  bool showSceneViewGizmos = true;
  bool debugShow = false;
  bool debugHide = false;
  float springDelay = 0;

  void SpringToShowingPosition(float springDelay_);
  void SpringToHiddenPosition(float springDelay_);
  void SnapToShowingPosition();
  void SnapToHiddenPosition();
  bool IsIdle() const { return !processingSpring; }
  bool IsNearEnough() const;
  void ChangeShowingPosition(engine::Vector3 newPos);
  void ChangeHiddenPosition(engine::Vector3 newPos);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  void mComputeWorkingPositions();
  float mWorkingX(float aOffset) const;
  void mSnapTo(engine::Vector2 aPosition);
};
