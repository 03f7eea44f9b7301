#pragma once
// The steering region reader the race engine owns: whether, and where, the screen is pressed
// inside the control region. The lower region is the lower five sixths of the screen; the upper
// region is empty, so nothing is ever inside it. Every query answers false while disabled.
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

class clControlBox {
 public:
  enum class enControlType { Null = 0, Keyboard = 1, Mouse = 2, Touch = 3 };
  enum class enControlButton { Null = 0, RegionDown = 1, RegionUp = 2 };
  enum class enControlState { Null = 0, Down = 1, Press = 2, Up = 3 };  // declared, not used
  struct stControlRegion {
    engine::Rect pDown;
    engine::Rect pUp;
  };

  enControlType pType = enControlType::Null;
  stControlRegion pRegion;
  bool pEnabled = false;
  // Which press the last mIsControlPress found: the finger (-1 for the mouse), and whether it
  // went down this frame. A finger lifted and another put down in the same frame is a new
  // press, not the old drag going on.
  int pPressFinger = -1;
  bool pPressBegan = false;

  // Mouse on a desktop, touch elsewhere; the regions from the current screen size; disabled.
  clControlBox();

  void mEnabled(bool aEnable) { pEnabled = aEnable; }
  // The screen is held inside the region aID this frame; a press inside writes its screen point.
  bool mIsControlPress(enControlButton aID, engine::Vector3& aTouchPos);
  // The press began (mIsControlDown) or ended (mIsControlUp) this frame inside region aID.
  bool mIsControlDown(enControlButton aID);
  bool mIsControlUp(enControlButton aID);

 private:
  // The lower region follows the screen size, so a resized window keeps its proportions.
  void mUpdateRegions();
  const engine::Rect* mRegion(enControlButton aID) const;
};
