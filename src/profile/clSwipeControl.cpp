/*
 * Runs a carousel by moving one child object, the cursor, that carries the blocks, so a drag, a
 * glide or a snap comes down to setting the cursor's local position. UpdateBlockOffsets lays out
 * the blocks and derives the cursor's limits; onUpdate then tests for touch and either glides to
 * cursorTargetPosition, drags with the finger or lets mChooseTarget pick a block from the nearest
 * one and the momentum. A glide that settles sets isIdle and activeIndex, and the carousel rests
 * until the next grip, snap or travel. The grip flag is static, shared between carousels.
 */
#include "src/profile/clSwipeControl.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clNotificationCenter.h"

engine::Ref<clSwipeControl> clSwipeControl::lastKnownInstance;  // kept across resets: a weak handle
bool clSwipeControl::swipeControlHasGrip = false;
QUORVANE_PROCESS_STATE(swipeControlHasGrip) { clSwipeControl::swipeControlHasGrip = false; }

// The camera the menus convert screen points with: the menu manager's, else the scene object
// "MenuCamera".
engine::Camera* clSwipeControl::mFindMenuCamera() {
  if (clMenuManager* m = clMenuManager::GetInstance())
    if (m->pMenuCameraObject) return m->pMenuCameraObject.get();
  engine::SceneObject* o = engine::findObject("MenuCamera");
  return o ? o->getComponent<engine::Camera>() : nullptr;
}

// A carousel destroyed in mid-drag would leave the shared flag raised, with no update of its own
// to lower it. An empty handle to the last created carousel therefore clears it.
bool clSwipeControl::SwipeControlHasInputLock() {
  if (!lastKnownInstance) swipeControlHasGrip = false;
  return swipeControlHasGrip;
}

void clSwipeControl::onCreate() {
  pCamera = mFindMenuCamera();
  if (!pCamera) engine::log("ERROR: No Menu Camera Found!");
  isRollOverStateOn = false;
  cursorAutoControl = false;
  isIdle = true;
  engine::SceneObject* c = object().scene().createObject("Cursor", &transform());
  c->transform().setLocalPosition({0, 0, 0});
  cursor = c;
  const int screenHeight = engine::Input::screenHeight();
  // Scales drags to a reference height of 768 pixels, so that the same share of the screen moves
  // the carousel equally far: at 1536 pixels the ratio is halved.
  if (screenHeight > 0) screenToSwipeRatio *= 768.0f / static_cast<float>(screenHeight);
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (!blocks[i]) continue;
    blocks[i]->index = static_cast<int>(i);
    blocks[i]->blockSize = blockSize;
    blocks[i]->transform().setParent(&c->transform(), false);
  }
  UpdateBlockOffsets();
  poolActiveIndexIntervalAcc = 0;
  activeIndex = 0;
  const int layer = engine::layers::nameToLayer("SwipeControl");
  if (layer >= 0) {
    object().setLayer(layer);
    layerMaskSwipeControl = static_cast<int>(engine::layers::bit(layer));
  } else {
    layerMaskSwipeControl = static_cast<int>(engine::layers::bit(object().layer()));
  }
  lastKnownInstance = this;
}

clSwipeControlBlock* clSwipeControl::AppendBlock() {
  const std::string name = "SwipeBlock" + std::to_string(blocks.size());
  engine::SceneObject* go = object().scene().createObject(name, cursor ? &cursor->transform() : &transform());
  auto* block = go->addComponent<clSwipeControlBlock>();
  if (!block) {
    engine::log("ERROR: Unable to attach swipe control block script do block: " + name);
    return nullptr;
  }
  block->blockSize = blockSize;
  block->index = static_cast<int>(blocks.size());
  blocks.emplace_back(block);
  UpdateBlockOffsets();
  return block;
}

clSwipeControlBlock* clSwipeControl::AppendCustomBlock(engine::SceneObject* vGo) {
  if (!vGo) {
    engine::log("ERROR: Cannot add a null object to the swipe control!");
    return nullptr;
  }
  auto* block = vGo->getComponent<clSwipeControlBlock>();
  if (!block) {
    engine::log("ERROR: Unable to get swipe control block script from object: " + vGo->name());
    return nullptr;
  }
  block->blockSize = blockSize;
  block->index = static_cast<int>(blocks.size());
  vGo->transform().setParent(cursor ? &cursor->transform() : &transform(), false);
  blocks.emplace_back(block);
  UpdateBlockOffsets();
  return block;
}

// Places the blocks end to end from the cursor's origin: to the right, or downwards when vertical.
// Five blocks of width 2 with spacing 1 stand at x = 0, 3, 6, 9 and 12. Empty slots take no room.
void clSwipeControl::UpdateBlockOffsets() {
  float sum = 0, step = 0;
  for (auto& b : blocks) {
    if (!b) continue;
    engine::Vector3 p = b->transform().localPosition();
    if (verticalControl) {
      p.x = 0;
      p.y = -sum;
      step = b->blockSize.y + blockSpacing.y;
    } else {
      p.x = sum;
      p.y = 0;
      step = b->blockSize.x + blockSpacing.x;
    }
    b->transform().setLocalPosition(p);
    b->originalPosition = p;
    sum += step;
  }
  const int n = static_cast<int>(blocks.size());
  const float s = n > 0 ? step : 0.0f;
  const float total = sum;

  // The cursor moves against the blocks, so the limits change sign with the axis: horizontally
  // cursorMin lies below cursorMax, vertically above it. The clamping code and mChooseTarget
  // depend on that.
  cursorMax = 0;
  if (hintMinIndex != 0) {
    const int m = std::min(hintMinIndex, n - 1);
    cursorMax = verticalControl ? s * static_cast<float>(m) : -s * static_cast<float>(m);
  }
  if (n == 0) {
    cursorMin = 0;
    return;
  }
  float reach;
  if (hintMaxIndex <= 0) {
    // This is where the last block stands: 15 - 3 = 12 for five blocks with a step of 3, so
    // cursorMin becomes -12 horizontally and 12 vertically.
    reach = total - s;
  } else {
    const int d = hintMaxIndex < n - 1 ? hintMaxIndex + 1 : n;
    reach = total - s * static_cast<float>(d);
  }
  cursorMin = verticalControl ? reach : -reach;
}

// Clearing cursorAutoControl makes the next update without a touch call mChooseTarget. For a block
// within the limits that finds the same block again and starts a glide of no length, which
// refreshes the block sizes and activeIndex. Momentum is zeroed so that no old fling carries the
// choice further.
void clSwipeControl::SnapToBlockIndex(int idx) {
  if (idx < 0 || idx >= static_cast<int>(blocks.size()) || !blocks[idx] || !cursor) return;
  cursorTargetPosition = -blocks[idx]->originalPosition;
  cursor->transform().setLocalPosition(cursorTargetPosition);
  cursorAutoControl = false;
  momentum = 0;
}

void clSwipeControl::TravelToBlockIndex(int idx) {
  if (idx < 0 || idx >= static_cast<int>(blocks.size()) || !blocks[idx]) return;
  cursorTargetPosition = -blocks[idx]->originalPosition;
  if (hintMaxIndex != 0 || hintMinIndex != 0) {
    float& t = verticalControl ? cursorTargetPosition.y : cursorTargetPosition.x;
    const bool clamped =
        verticalControl ? (t < cursorMax || t > cursorMin) : (t > cursorMax || t < cursorMin);
    if (verticalControl) {
      if (t < cursorMax)
        t = cursorMax;
      else if (t > cursorMin)
        t = cursorMin;
    } else {
      if (t > cursorMax)
        t = cursorMax;
      else if (t < cursorMin)
        t = cursorMin;
    }
    if (clamped) momentum = 0;
  }
  cursorAutoControl = true;
  isIdle = false;
  autoControlCurrentSpeed = autoControlMaxSpeed;
}

// Lets the cursor pass either limit by overSwipeTolerance and no further, and drops the momentum
// there. With limits 0 and -12 and a tolerance of 1, x stays within -13 to 1.
engine::Vector2 clSwipeControl::CapCursorPositionVector(engine::Vector2 p) {
  const float o = overSwipeTolerance;
  if (verticalControl) {
    if (p.y < cursorMax - o) {
      p.y = cursorMax - o;
      momentum = 0;
    }
    if (p.y > cursorMin + o) {
      p.y = cursorMin + o;
      momentum = 0;
    }
  } else {
    if (p.x > cursorMax + o) {
      p.x = cursorMax + o;
      momentum = 0;
    }
    if (p.x < cursorMin - o) {
      p.x = cursorMin - o;
      momentum = 0;
    }
  }
  return p;
}

// Compares world positions, so the result follows the cursor as it stands now. On a tie the lower
// index wins, and without blocks the answer is -1.
int clSwipeControl::GetNearestIndex() const {
  int best = -1;
  float bound = 1000000000.0f;
  const float centre = mAxis(transform().position());
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (!blocks[i]) continue;
    const float d = std::fabs(centre - mAxis(blocks[i]->transform().position()));
    if (d < bound) {
      bound = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// In the default mode the size falls from 1 at the pivot to 0.5 at the near distance and 0 at the
// far one: with near 2 and far 6, distance 1 gives 0.75 and distance 4 gives 0.25. The border mode
// keeps full size up to near, then shrinks to 0.
void clSwipeControl::UpdateBlockScales() {
  const engine::Vector3 pivot =
      transform().position() + engine::Vector3{scalePivotOffset.x, scalePivotOffset.y, 0};
  const float far = scaleInvisibleDistance, near = scaleDownDistance;
  auto safe = [](float v) { return v == 0 ? 0.0001f : v; };
  for (auto& b : blocks) {
    if (!b) continue;
    engine::SceneObject& go = b->object();
    const float dist = std::fabs(mAxis(pivot) - mAxis(b->transform().position()));
    if (dist > far) {
      go.setActive(false);
      continue;
    }
    go.setActive(true);
    if (scaleMode == SCALE_DEFAULT) {
      const engine::Vector3 half{0.5f, 0.5f, 0.5f};
      if (dist > near)
        go.transform().setLocalScale(
            engine::Vector3::lerp(engine::Vector3::zero(), half, 1 - (dist - near) / safe(far - near)));
      else
        go.transform().setLocalScale(
            engine::Vector3::lerp(half, engine::Vector3::one(), 1 - dist / safe(near)));
    } else if (scaleMode == SCALE_BORDER) {
      const float s = dist > near ? engine::mathf::lerp(0, 1, 1 - (dist - near) / safe(far - near)) : 1.0f;
      go.transform().setLocalScale({s, s, s});
    }
  }
}

bool clSwipeControl::mTouches(engine::Vector2 aScreen) const {
  auto* own = getComponent<engine::Collider2D>();
  if (!pCamera || !own) return false;
  const engine::Vector3 world = pCamera->screenToWorldPoint({aScreen.x, aScreen.y, 0});
  // Before a grip all layers count, so another collider at that point can take the touch. During a
  // grip only the carousel's layer does, so a drag goes on across colliders of other layers.
  const uint32_t mask =
      swipeControlHasGrip ? static_cast<uint32_t>(layerMaskSwipeControl) : engine::layers::kAllLayers;
  return engine::physics2d::overlapPoint({world.x, world.y}, mask, pCamera->transform().forward()) == own;
}

// A fling adds blocks to the nearest index: horizontally, nearest 4 and momentum -1.4 give k =
// round(2.8) = 3 and target 7. The sign is reversed when vertical, because later blocks lie below
// and reach the centre as the cursor rises. Past a limit the first or last block is chosen, and
// TravelToBlockIndex holds it to the hints.
void clSwipeControl::mChooseTarget() {
  const int n = static_cast<int>(blocks.size());
  const float c = mAxis(cursor->transform().localPosition());
  int target;
  if (verticalControl) {
    if (c < cursorMax) {
      target = 0;
    } else if (c > cursorMin) {
      target = n - 1;
    } else {
      const int k = static_cast<int>(std::nearbyint(std::fabs(momentum) * 10 * momentumIndexFlingMultiplier));
      target = GetNearestIndex() + (momentum > 0 ? k : -k);
    }
  } else {
    if (c > cursorMax) {
      target = 0;
    } else if (c < cursorMin) {
      target = n - 1;
    } else {
      const int k = static_cast<int>(std::nearbyint(std::fabs(momentum) * 10 / 5));
      target = GetNearestIndex() + (momentum < 0 ? k : -k);
    }
  }
  target = std::max(0, std::min(target, n - 1));
  TravelToBlockIndex(target);
  // TravelToBlockIndex returns early when there is no such block; setting the flag here as well
  // keeps later updates from choosing again until the next grip.
  cursorAutoControl = true;
}

void clSwipeControl::onUpdate() {
  if (!isInputEnabled || !cursor) return;
  const engine::Ref<clSwipeControl> self(this);  // a notification handler may destroy the carousel
  const float dt = engine::time().deltaTime;

  // 1. Touch test: the first touch, and on a desktop the held primary mouse button.
  bool touched = false, released = false;
  engine::Vector2 screen{0, 0};
  if (engine::Input::touchCount() > 0) {
    const engine::Touch t = engine::Input::getTouch(0);
    screen = t.position;
    if (t.phase != engine::TouchPhase::Canceled && mTouches(t.position)) {
      touched = true;
      // An ending touch still counts as touched, so this update drags and the next one without a
      // touch chooses the target.
      released = t.phase == engine::TouchPhase::Ended;
    }
  }
  if (engine::Input::deviceType() == engine::DeviceType::Desktop && engine::Input::getButton("Fire1")) {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    screen = {mouse.x, mouse.y};
    if (mTouches(screen)) touched = true;
  }

  // 2. The screen point in the cursor's own frame.
  const engine::Vector3 local = cursor->transform().inverseTransformPoint({screen.x, screen.y, 0});
  const engine::Vector2 p{local.x, local.y};

  // 3. Grip and release.
  if (touched) {
    swipeControlHasGrip = true;
    if (!isRollOverStateOn) {
      isRollOverStateOn = true;
      cursorAutoControl = false;
      isIdle = false;
      // Starting from the present point makes the first drag step zero, so the carousel doesn't
      // jump when gripped.
      lastScreenTouchPosition = p;
      if (touchEventsEnabled && !touchDownNotification.empty())
        clNotificationCenter::PostNotification(this, touchDownNotification);
    } else if (released && touchEventsEnabled && !touchUpNotification.empty()) {
      clNotificationCenter::PostNotification(this, touchUpNotification);
    }
    if (!self) return;
  } else {
    isRollOverStateOn = false;
    swipeControlHasGrip = false;
  }

  // 4. Glide, drag or choose where to glide.
  engine::Transform& ct = cursor->transform();
  if (cursorAutoControl) {
    if (!isIdle) {
      const engine::Vector3 cp = ct.localPosition();
      engine::Vector2 pos{cp.x, cp.y};
      float& c = verticalControl ? pos.y : pos.x;
      const float t = mAxis(cursorTargetPosition);
      // Covers a share of the remaining way: with 10 left, speed 6 and a step of 0.02 s, the
      // cursor moves 1.2. The steps shrink near the target, so the snap distance below ends the
      // glide.
      c += (t - c) * autoControlCurrentSpeed * dt;
      if (std::fabs(t - c) < autoControlSnapDistance) {
        c = t;
        isIdle = true;
        ct.setLocalPosition({pos.x, pos.y, 0});
        activeIndex = GetNearestIndex();
      }
      pos = CapCursorPositionVector(pos);
      autoControlCurrentSpeed += autoControlAccelFactor * dt;
      ct.setLocalPosition({pos.x, pos.y, 0});
    }
  } else if (isRollOverStateOn) {
    engine::Vector2 delta = p - lastScreenTouchPosition;
    if (verticalControl)
      delta.x = 0;
    else
      delta.y = 0;
    const engine::Vector3 cp = ct.localPosition();
    engine::Vector2 pos = engine::Vector2{cp.x, cp.y} + delta * screenToSwipeRatio;
    const float axisDelta = verticalControl ? delta.y : delta.x;
    // Adds the finger's speed, then decays the sum: from 0, a delta of 2 in 0.02 s with
    // momentumAcc 0.01 and momentumDecay 0.9 gives (0 + 100 * 0.01) * 0.9 = 0.9. Capping must
    // follow, as it zeroes the momentum at a limit.
    momentum = (momentum + axisDelta / (dt == 0 ? 0.0001f : dt) * momentumAcc) * momentumDecay;
    pos = CapCursorPositionVector(pos);
    ct.setLocalPosition({pos.x, pos.y, 0});
    lastScreenTouchPosition = p;
  } else {
    mChooseTarget();
  }

  // 5. Optional polling of the block in front while moving.
  if (poolActiveIndex) {
    // A settled glide has already set activeIndex, so an idle carousel needs no polling.
    if (isIdle) return;
    poolActiveIndexIntervalAcc += dt;
    if (poolActiveIndexIntervalAcc > 0.05f) {
      poolActiveIndexIntervalAcc = 0;
      activeIndex = GetNearestIndex();
    }
  }
  // 6. Block sizes follow the distance from the centre.
  if (!isIdle) UpdateBlockScales();
}
