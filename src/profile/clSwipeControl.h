#pragma once
// A one-axis carousel for menu screens: a row (or column) of blocks under a "Cursor" object that
// the player drags by finger or mouse. On release it glides to the nearest block, or a few blocks
// further after a fling, and reports the block in front (GetActiveIndex). Blocks shrink and vanish
// with their distance from the carousel's centre. While a carousel holds a touch the menu buttons
// ignore input (SwipeControlHasInputLock), so a drag over it never presses a button.
//
// The carousel's own object needs a 2D collider (the area that grips); it is moved to the layer
// "SwipeControl". Screen points are turned into the menu camera's world.
//
//   { "type": "clSwipeControl", "blockSize": [3, 4], "blockSpacing": [0.5, 0], "scaleMode": 0,
//     "scaleDownDistance": 4, "scaleInvisibleDistance": 8, "blocks": ["@A:clSwipeControlBlock"] }
//   plus { "type": "BoxCollider2D", "size": [12, 5] } on the same object
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

// One block of a carousel. It has no behaviour of its own; the carousel lays it out and scales it.
class clSwipeControlBlock : public engine::Component {
 public:
  bool showSceneViewGizmos = true;
  int index = 0;                     // position in the carousel's list
  engine::Vector2 blockSize;         // copied from the carousel
  engine::Vector3 originalPosition;  // local position inside the cursor as last laid out
};

class clSwipeControl : public engine::Component {
 public:
  enum SCALE_MODE { SCALE_DEFAULT = 0, SCALE_BORDER = 1, SCALE_NONE = 2 };

  // --- configuration ----------------------------------------------------------------------------
  bool verticalControl = false;  // true: a column on the y axis; false: a row on the x axis
  bool isInputEnabled = true;    // false: the carousel does nothing at all
  bool touchEventsEnabled = false;
  std::string touchDownNotification;  // posted when a touch or click starts on the carousel
  std::string touchUpNotification;    // posted when a touch ends on the carousel
  engine::Vector2 blockSize{0, 0};
  engine::Vector2 blockSpacing{0, 0};
  float overSwipeTolerance = 1;      // how far the cursor may be dragged past either end
  float screenToSwipeRatio = 0.01f;  // world units per pixel at a 768-pixel-high screen
  float momentumDecay = 0.85f;
  float momentumAcc = 0.0001f;
  float momentumIndexFlingMultiplier = 0.005f;  // column mode only
  float autoControlMaxSpeed = 7;
  float autoControlAccelFactor = 0.5f;
  float autoControlSnapDistance = 0.008f;
  SCALE_MODE scaleMode = SCALE_DEFAULT;
  engine::Vector2 scalePivotOffset{0, 0};
  float scaleDownDistance = 4;
  float scaleInvisibleDistance = 5;
  int hintMinIndex = 0;  // not 0: the first block the cursor may rest on
  int hintMaxIndex = 0;  // above 0: that many blocks at the far end are out of reach
  std::vector<engine::Ref<clSwipeControlBlock>> blocks;
  bool showSceneViewGizmos = true;  // kept for templates; the game draws no overlay
  bool poolActiveIndex = false;     // update the active index while moving, every 0.05 s

  // --- run-time state ---------------------------------------------------------------------------
  engine::Ref<engine::Camera> pCamera;
  engine::Ref<engine::SceneObject> cursor;
  bool isRollOverStateOn = false;  // a touch or click is held on the carousel
  bool cursorAutoControl = false;  // gliding, or resting after a glide
  bool isIdle = true;
  float cursorMax = 0, cursorMin = 0;
  engine::Vector2 lastScreenTouchPosition;
  float momentum = 0;
  engine::Vector3 cursorTargetPosition;
  float autoControlCurrentSpeed = 0;
  float poolActiveIndexIntervalAcc = 0;
  int activeIndex = 0;
  int layerMaskSwipeControl = 0;

  static engine::Ref<clSwipeControl> lastKnownInstance;
  static bool swipeControlHasGrip;

  // Whether a carousel holds a touch (menu buttons then ignore input).
  static bool SwipeControlHasInputLock();

  // A new empty block "SwipeBlock<n>" at the end; null when the block cannot be made.
  clSwipeControlBlock* AppendBlock();
  // Adds an object carrying a clSwipeControlBlock at the end; null without one.
  clSwipeControlBlock* AppendCustomBlock(engine::SceneObject* vGo);
  // Puts block idx in front at once (no glide).
  void SnapToBlockIndex(int idx);
  // Glides to block idx.
  void TravelToBlockIndex(int idx);
  int GetActiveIndex() const { return activeIndex; }

  void UpdateBlockOffsets();
  void UpdateBlockScales();
  int GetNearestIndex() const;
  engine::Vector2 CapCursorPositionVector(engine::Vector2 cursorPos);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  float mAxis(engine::Vector3 v) const { return verticalControl ? v.y : v.x; }
  // Whether the screen point grips this carousel's collider.
  bool mTouches(engine::Vector2 aScreen) const;
  void mChooseTarget();
  static engine::Camera* mFindMenuCamera();
};
