#include "src/profile/clProfileComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "src/profile/clProfileManager.h"
#include "src/profile/clSwipeControl.h"

namespace game {

// Template keys:
//   clProfileManager     none (the profile is read from the save folder)
//   clSwipeControlBlock  none (the carousel sets its index, size and position)
//   clSwipeControl       verticalControl, isInputEnabled; touchEventsEnabled with touchDownNotification
//                        and touchUpNotification; blockSize, blockSpacing: [x, y]; overSwipeTolerance;
//                        screenToSwipeRatio (per pixel at 768 high); momentumDecay, momentumAcc,
//                        momentumIndexFlingMultiplier; autoControlMaxSpeed, autoControlAccelFactor,
//                        autoControlSnapDistance; scaleMode (0 default, 1 border, 2 none);
//                        scalePivotOffset [x, y]; scaleDownDistance, scaleInvisibleDistance;
//                        hintMinIndex, hintMaxIndex; blocks: ["@path:clSwipeControlBlock", ...];
//                        poolActiveIndex; showSceneViewGizmos
void registerProfileComponents(engine::ComponentRegistry& r) {
  r.define<clProfileManager>("clProfileManager");
  r.define<clSwipeControlBlock>("clSwipeControlBlock").field("showSceneViewGizmos",
                                                             &clSwipeControlBlock::showSceneViewGizmos);
  using S = clSwipeControl;
  r.define<S>("clSwipeControl")
      .field("verticalControl", &S::verticalControl)
      .field("isInputEnabled", &S::isInputEnabled)
      .field("touchEventsEnabled", &S::touchEventsEnabled)
      .field("touchDownNotification", &S::touchDownNotification)
      .field("touchUpNotification", &S::touchUpNotification)
      .field("blockSize", &S::blockSize)
      .field("blockSpacing", &S::blockSpacing)
      .field("overSwipeTolerance", &S::overSwipeTolerance)
      .field("screenToSwipeRatio", &S::screenToSwipeRatio)
      .field("momentumDecay", &S::momentumDecay)
      .field("momentumAcc", &S::momentumAcc)
      .field("momentumIndexFlingMultiplier", &S::momentumIndexFlingMultiplier)
      .field("autoControlMaxSpeed", &S::autoControlMaxSpeed)
      .field("autoControlAccelFactor", &S::autoControlAccelFactor)
      .field("autoControlSnapDistance", &S::autoControlSnapDistance)
      .field("scaleMode", &S::scaleMode)
      .field("scalePivotOffset", &S::scalePivotOffset)
      .field("scaleDownDistance", &S::scaleDownDistance)
      .field("scaleInvisibleDistance", &S::scaleInvisibleDistance)
      .field("hintMinIndex", &S::hintMinIndex)
      .field("hintMaxIndex", &S::hintMaxIndex)
      .field("blocks", &S::blocks)
      .field("poolActiveIndex", &S::poolActiveIndex)
      .field("showSceneViewGizmos", &S::showSceneViewGizmos);
}

}  // namespace game
