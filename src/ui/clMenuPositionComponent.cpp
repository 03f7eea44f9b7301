/*
 * Moves the element by feeding a spring: the Spring and Snap calls pick one of two working
 * positions as the target p0, and onUpdate waits out the delay, steps the spring and copies its p1
 * to the transform until the spring is idle. The working positions are the configured ones with x
 * adjusted to the camera. The Change calls only recompute them, so a Spring or Snap call must
 * follow for the element to move there.
 */
#include "src/ui/clMenuPositionComponent.h"

#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "src/core/clGameRefs.h"
#include "src/race/clMainCamera.h"
#include "src/ui/clMenuCamera.h"

namespace {
// The race camera, or the camera that draws the menus. The menus are drawn by the menu camera
// that clGameRefs holds (the menu manager's camera is that same camera).
engine::Camera* chooseCamera(bool aUseGameCamera) {
  if (aUseGameCamera) {
    if (clGameRefs::pMainCamera && clGameRefs::pMainCamera->pScript)
      return clGameRefs::pMainCamera->pScript->pCamera.get();
    return nullptr;
  }
  if (clGameRefs::pMenuCamera && clGameRefs::pMenuCamera->pScript)
    return clGameRefs::pMenuCamera->pScript->pCamera.get();
  return nullptr;
}
}  // namespace

void clMenuPositionComponent::onCreate() {
  pCamera = chooseCamera(useGameCamera);
  if (!pCamera) {
    engine::log("ERROR: No menu Camera Found!");
  } else {
    pOriginalShowingOffset = showingPosition.x;
    pOriginalHiddingOffset = hiddenPosition.x;
  }
  mComputeWorkingPositions();
  processingSpring = false;
  springComponent = getComponent<clSpring2D>();
  if (!springComponent) engine::log("ERROR: No spring component attached!");
  // The snap comes last because it needs both the working positions and the spring found above.
  if (isHidding)
    SnapToHiddenPosition();
  else
    SnapToShowingPosition();
}

float clMenuPositionComponent::mWorkingX(float aOffset) const {
  // At aspect 1.5 an offset of 3 becomes about 6; at 0.5625 it becomes about 2.25. The y offsets
  // stay as configured.
  if (useWorldPosition && pCamera) return aOffset * pCamera->aspect() / cREFERENCE_ASPECT;
  return aOffset;
}

void clMenuPositionComponent::mComputeWorkingPositions() {
  pWorkingShowingPosition = {mWorkingX(pOriginalShowingOffset), showingPosition.y};
  pWorkingHiddenPosition = {mWorkingX(pOriginalHiddingOffset), hiddenPosition.y};
}

void clMenuPositionComponent::onUpdate() {
  if (processingSpring) {
    if (springDelay > 0) {
      springDelay -= engine::time().deltaTime;
      // A delay of 0.1 with updates of 0.04 runs 0.06, 0.02, -0.02, so the third update is the
      // first to move the element.
      if (springDelay >= 0) return;
      springDelay = 0;
    }
    if (springComponent) {
      springComponent->Process();
      // z comes from showingPosition even while hiding, so hiddenPosition.z has no effect.
      transform().setLocalPosition({springComponent->p1.x, springComponent->p1.y, showingPosition.z});
      if (springComponent->IsIdle()) processingSpring = false;
    } else {
      processingSpring = false;  // nothing to move it with
    }
  }
  if (debugHide) {
    debugHide = false;
    SpringToHiddenPosition(0);
  }
  if (debugShow) {
    debugShow = false;
    SpringToShowingPosition(0);
  }
}

void clMenuPositionComponent::SpringToShowingPosition(float springDelay_) {
  springDelay = springDelay_;
  // Only the target changes; p1 stays where it is, so a move can be reversed midway without a
  // jump.
  if (springComponent) springComponent->SetP0(pWorkingShowingPosition);
  processingSpring = true;
}

void clMenuPositionComponent::SpringToHiddenPosition(float springDelay_) {
  springDelay = springDelay_;
  if (springComponent) springComponent->SetP0(pWorkingHiddenPosition);
  processingSpring = true;
}

void clMenuPositionComponent::mSnapTo(engine::Vector2 aPosition) {
  if (springComponent) {
    springComponent->SetP0(aPosition);
    springComponent->SetP1(aPosition);
  }
  // Leaves the spring running so that onUpdate can settle it; IsIdle is therefore false right
  // after a snap.
  processingSpring = true;
  transform().setLocalPosition({aPosition.x, aPosition.y, showingPosition.z});
}

void clMenuPositionComponent::SnapToShowingPosition() { mSnapTo(pWorkingShowingPosition); }
void clMenuPositionComponent::SnapToHiddenPosition() { mSnapTo(pWorkingHiddenPosition); }

bool clMenuPositionComponent::IsNearEnough() const {
  return springComponent && springComponent->IsInsideNearRadius();
}

void clMenuPositionComponent::ChangeShowingPosition(engine::Vector3 newPos) {
  showingPosition = newPos;
  pOriginalShowingOffset = showingPosition.x;
  pOriginalHiddingOffset = hiddenPosition.x;
  mComputeWorkingPositions();
}

void clMenuPositionComponent::ChangeHiddenPosition(engine::Vector3 newPos) {
  hiddenPosition = newPos;
  pOriginalShowingOffset = showingPosition.x;
  pOriginalHiddingOffset = hiddenPosition.x;
  mComputeWorkingPositions();
}
