/*
 * Drives a rival racer along the course, from its start through item hits to the glide after the
 * goal. Each frame is cut into short steps taken in turn with the player's; a step sets the speed,
 * picks the node to steer at, moves the real transform, corrects it against ground, rocks and
 * player, and then looks for contacts. The visual follows the real transform, and spins and
 * animations are laid over it once a frame. pPrgCtrl decides what a step does: Move races, Goal
 * only slows down straight ahead, Null stands still. mSetParameters has to place the rival before
 * onStart runs, since the path is completed from its position.
 */
#include "src/race/clEnemy.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clPathManager.h"
#include "src/objects/clItem.h"
#include "src/race/clEngine.h"
#include "src/race/clPlayer.h"

namespace {
int layerMask(const std::string& aName) {
  return int(engine::layers::bit(engine::layers::nameToLayer(aName)));
}

// Drops the height, so that headings and positions are compared in the ground plane.
engine::Vector3 flat(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }
}  // namespace

// --- set-up ---------------------------------------------------------------------------------------

void clEnemy::onCreate() {
  clMonoBase::onCreate();
  pLayerMask.pGround = layerMask(clGameDefs::cLAYERMASK_GROUND);
  pLayerMask.pSolid = layerMask(clGameDefs::cLAYERMASK_SOLID);
  pLayerMask.pPlayer = layerMask(clGameDefs::cLAYERMASK_PLAYER);
}

// Has to be called again after mRecycle, which resets pSpeed and the top speed with it. An ID
// outside the racer table still places the rival but leaves the table alone.
void clEnemy::mSetParameters(int aID, engine::Vector3 aPosition, float aMaxSpeed) {
  pID = aID;
  if (pReal.pTransform) pReal.pTransform->setLocalPosition(aPosition);
  if (pVisual.pTransform) pVisual.pTransform->setLocalPosition(aPosition);
  pSpeed.pMax = aMaxSpeed;
  if (aID >= 0 && aID < clGameData::cNUMBER_OF_RACERS) {
    clGameData::pRacers[size_t(aID)].pID = aID;
    clGameData::pRacers[size_t(aID)].pPosition = aPosition;
  }
}

// Builds the node list and puts the rival into Move. It runs again for each new race through
// pRestart, so it must not count on anything left from the last one.
void clEnemy::onStart() {
  pRestart = false;
  pPath.pNodes.clear();
  if (clPathManager* paths = clGameRefs::pPathManager.get()) {
    paths->mGetLevelPath(pPath.pNodes);
    if (paths->pIndex >= 0 && paths->pIndex < int(paths->pPathIndexList.size()))
      engine::log("clEnemy: race path " + std::to_string(paths->pPathIndexList[size_t(paths->pIndex)] + 1) +
                  " of " + std::to_string(paths->pPath.size()));
  }
  // Repeated points would make segments of no length, which nothing can be measured along.
  std::vector<engine::Vector3> nodes;
  for (const engine::Vector3& n : pPath.pNodes)
    if (nodes.empty() || !engine::Vector3::approximately(nodes.back(), n, 1e-3f)) nodes.push_back(n);
  // The path is a closed loop, where the last node is followed by the first, so repeats across
  // that join have to go as well.
  while (nodes.size() > 1 && engine::Vector3::approximately(nodes.back(), nodes.front(), 1e-3f))
    nodes.pop_back();
  if (nodes.size() != pPath.pNodes.size())
    engine::log("WARNING: clEnemy -> the race path repeats a node; the repeats are left out");
  if (nodes.empty()) {
    // Without a path the rival heads straight for the goal, which ends its race.
    engine::Vector3 goal = flat(clGameData::pStage.pTargetGoal);
    // A goal at the origin counts as not set; the rival then gets a point 200 units down the z
    // axis.
    if (goal == engine::Vector3{}) goal = {0, 0, -200};
    engine::log("ERROR: clEnemy -> no race path: heading straight for the goal");
    nodes.push_back(goal);
  }
  pPath.pNodes = std::move(nodes);

  // The start node: 3 units behind the rival, on the line from node 0 through the rival.
  if (engine::Transform* real = pReal.pTransform.get()) {
    const engine::Vector3 w = real->position();
    engine::Vector3 start = w + (w - pPath.pNodes[0]).normalized() * cSTART_NODE_OFFSET;
    start.y = w.y;
    // At index 1 the start node ends segment 0, so the rival begins inside that segment. On level
    // ground, with node 0 at z = -10 and the rival at z = 0, the start node lands at z = 3, and
    // mTest finds the rival 10 units along a segment of 13.
    pPath.pNodes.insert(pPath.pNodes.begin() + 1, start);
  }
  pPath.pNodeIndex = 0;
  pPath.pTargetNode = pPath.pNodes[0];

  pSpeed.pCtrl = enSpeedCtrl::Accelerate;
  if (pCollider) pCollider->contactsInSteps = true;  // mTouchCheck
  // The height is settled before the position is reported, so the first report already has the
  // rival on the ground.
  mGroundCheck(true);
  mReportPosition();
  pPrgCtrl = enPrgCtrl::Move;
  pAnimDir.pID = cANIMATION_IDLE;
}

// --- every frame ----------------------------------------------------------------------------------

void clEnemy::mRecycle() {
  // Clears the race state but cannot build the path yet, because the rival has not been placed for
  // the next race. pRestart leaves that to the next update or step round, whichever comes first,
  // and pEnabled stays false until the rival is released again.
  pSpeedBonus = 0;
  pEnabled = false;
  pPrgCtrl = enPrgCtrl::Null;
  pSpeed = {};
  pGround = {};
  pFalling = false;
  pBobbing = {};
  pAnimDir = {};
  pPath = {};
  pItemTomato = {};
  pItemCake = {};
  pProximity = {};
  pNodeID = 0;
  pDistance = 0;
  pRank.pNumber = 0;
  pHeld = {};
  pMoving = false;
  pStepCount = 0;
  pStepsFrame = -1;
  if (pAnimator) pAnimator->play(cANIMATION_IDLE);
  pRestart = true;
}

void clEnemy::onUpdate() {
  if (pRestart) {
    pRestart = false;
    onStart();
  }
  // The moves of this frame, in steps of at most 1/60 s (clRacerParts::mMoveSteps), taken in
  // turn with the player's.
  clEngine* race = clGameRefs::pEngine ? clGameRefs::pEngine->pScript.get() : nullptr;
  clPlayer* player = race ? race->pPlayer.get() : nullptr;
  clRacerParts::mMoveRound(*this, player && player->isActiveAndEnabled() ? player : nullptr);
  const float dt = engine::time().deltaTime;
  // Comes after the steps because the cake spin is added to the heading they gave the visual.
  // Timers here advance by the whole frame, not by step.
  if (pMoving) mSpecials(dt);
  clRacerLook::mBobbing(pBobbing.pAxis_X.pTime, pBobbing.pAxis_Z.pTime, pVisual.pBoPivot.get(), dt);
  if (pID >= 0 && pID < clGameData::cNUMBER_OF_RACERS)
    clRacerLook::mShowRank(pRank, clRacerLook::mShownPlace(clGameData::pRacers[size_t(pID)]));
}

int clEnemy::mStepsBegin() {
  if (pRestart) {  // moved by the player's round before its own first update
    pRestart = false;
    onStart();
  }
  // Cleared before the early return, so that a waiting rival runs no specials. It is read once for
  // the whole frame: a rival that reaches the goal in a middle step still reports its position in
  // the remaining ones.
  pMoving = false;
  // Strictly after pGoFrame: the frame of the start signal itself gives no steps.
  if (!pEnabled || engine::time().frameCount <= clGameData::pGame.pGoFrame) return 0;
  pMoving = pPrgCtrl == enPrgCtrl::Move;
  pStepCount = clRacerParts::mMoveSteps(engine::time().deltaTime, pStep);
  return pStepCount;
}

void clEnemy::mStepsTake(int aIndex) {
  const float step = pStep;
  // The time of this frame still to come after this step, which mReachGoal passes on with the
  // arrival. With 3 steps of 1/60 s, the first leaves 2/60 s and the last leaves 0.
  pLeftOfFrame = float(pStepCount - 1 - aIndex) * step;
  switch (pPrgCtrl) {
    case enPrgCtrl::Move:
      // The order matters: mMove needs this step's speed and target node, the ground and push-out
      // checks correct where it ended up, and mHeldCheck judges the corrected position.
      mSpeedControl(step);
      mSpeedChange(step);
      mProximity(step);
      mPathFollowing();
      mMove(step);
      mGroundCheck(false);
      mSolidCheck();
      mPlayerCheck();
      mHeldCheck(step);
      break;
    case enPrgCtrl::Goal:  // also for the rest of the frame in which it got there
      mSpeedControl(step);
      mStraightMove(step);
      break;
    case enPrgCtrl::Null:
      break;
  }
  if (pMoving) mReportPosition();
  mTouchCheck();
  // Back to 0, so that a goal contact arriving outside a step is not reported with stale time.
  pLeftOfFrame = 0;
}

engine::Collider* clEnemy::mStepsCollider() { return pCollider.get(); }

float clEnemy::mTotalSpeed() const {
  // Drag is negative after a hit, so the sum can reach zero or less while it lasts.
  return pSpeed.pValue + pSpeed.pProximity + pSpeed.pBoost.pValue + pSpeed.pDrag.pValue;
}

void clEnemy::mSpeedControl(float aDeltaTime) {
  stSpeed& s = pSpeed;
  if (s.pCtrl == enSpeedCtrl::Accelerate) {
    s.pTime += aDeltaTime;
    // Half the time, so speeding up and slowing down take 2 s each. After 1 s t is 0.5, and
    // smoothStep gives half of pMax.
    const float t = s.pTime * 0.5f;
    s.pValue = engine::mathf::smoothStep(0.0f, s.pMax, t);
    if (t >= 1.0f) s.pCtrl = enSpeedCtrl::Default;
  } else if (s.pCtrl == enSpeedCtrl::Decelerate) {
    s.pTime += aDeltaTime;
    const float t = s.pTime * 0.5f;
    s.pValue = engine::mathf::smoothStep(s.pSource, 0.0f, t);
    if (t >= 1.0f) s.pCtrl = enSpeedCtrl::Null;
  }
  if (s.pBoost.pEnabled) {
    s.pBoost.pTime += aDeltaTime;
    // The boost is at its strongest when picked up and fades in a straight line over 1 s.
    s.pBoost.pValue = engine::mathf::lerp(cBOOST_SPEED, 0.0f, s.pBoost.pTime);
    if (s.pBoost.pTime >= 1.0f) {
      s.pBoost.pValue = 0;
      s.pBoost.pEnabled = false;
    }
  }
  if (s.pDrag.pEnabled) {
    s.pDrag.pTime += aDeltaTime;
    // A drag without a duration ends at once instead of dividing by zero.
    const float t = s.pDrag.pDuration > 0 ? s.pDrag.pTime / s.pDrag.pDuration : 1.0f;
    s.pDrag.pValue = engine::mathf::lerp(s.pDrag.pSource, 0.0f, t);
    if (t >= 1.0f) {
      s.pDrag.pValue = 0;
      s.pDrag.pEnabled = false;
    }
  }
}

void clEnemy::mSpeedChange(float aDeltaTime) {
  stSpeedChange& c = pSpeed.pChange;
  if (!c.pEnabled) return;
  c.pTime += aDeltaTime;
  // Runs after mSpeedControl in a step and writes the same pValue, so while a change is on its way
  // it has the last word.
  pSpeed.pValue = engine::mathf::smoothStep(c.pSource, c.pTarget, c.pTime);
  if (c.pTime >= 1.0f) c.pEnabled = false;
}

void clEnemy::mSetSpeedChange() {
  stSpeedChange& c = pSpeed.pChange;
  c.pCount += 1;
  // Called for each node the rival passes, so a new speed is drawn at every second one. While a
  // change is still running the count goes on rising, and the first node after its end starts the
  // next.
  if (c.pCount < 2 || c.pEnabled) return;
  engine::random::reseedFromClock();
  // The draw goes through an index table, so each entry there must be a valid index into
  // cENEMY_MAX_SPEED.
  const int index =
      cENEMY_MAX_SPEED_INDEX[size_t(engine::random::range(0, int(cENEMY_MAX_SPEED_INDEX.size())))];
  c.pTarget = cENEMY_MAX_SPEED[size_t(index)] + pSpeedBonus;
  c.pSource = pSpeed.pValue;
  c.pTime = 0;
  c.pCount = 0;
  c.pEnabled = true;
}

void clEnemy::mProximity(float aDeltaTime) {
  stProximity& x = pProximity;
  x.pStartDelay += aDeltaTime;
  // Until the delay has passed in race steps, pSpeed.pProximity is left alone and the player's
  // place has no effect on the rival.
  if (x.pStartDelay < cPROXIMITY_START_DELAY) return;
  if (pID < 0 || pID >= clGameData::cNUMBER_OF_RACERS) return;
  const clGameData::stRacer& player = clGameData::pRacers[size_t(clGameData::cPLAYER_RACER_ID)];
  const float ownDist = clGameData::pRacers[size_t(pID)].pDistGoal;
  // Starts a blend. The callers test pCtrl first; otherwise pTime would be set back to 0 in every
  // step and the blend would never get anywhere.
  auto blendTo = [&x](float aTarget, float aDuration, enProxCtrl aCtrl) {
    x.pSource = x.pTarget;
    x.pTime = 0;
    x.pTarget = aTarget;
    x.pDuration = aDuration;
    x.pCtrl = aCtrl;
  };
  if (pNodeID < player.pCheckpointNodeID && x.pCtrl != enProxCtrl::Behind)
    blendTo(cPROXIMITY_RUNNER_BEHIND_SPEED, cPROXIMITY_RUNNER_BEHIND_DURATION, enProxCtrl::Behind);
  if (player.pCheckpointNodeID < pNodeID && x.pCtrl != enProxCtrl::Ahead)
    blendTo(cPROXIMITY_RUNNER_AHEAD_SPEED, cPROXIMITY_RUNNER_AHEAD_DURATION, enProxCtrl::Ahead);
  // On the same node the distance to the goal decides. A rival further from the goal than the
  // player blends to the same speed as one on an earlier node; once it is closer again, that extra
  // fades back to 0 over the same duration.
  if (pNodeID == player.pCheckpointNodeID) {
    if (player.pDistGoal < ownDist && x.pCtrl != enProxCtrl::Match)
      blendTo(cPROXIMITY_RUNNER_BEHIND_SPEED, cPROXIMITY_RUNNER_BEHIND_DURATION, enProxCtrl::Match);
    if (player.pDistGoal > ownDist && x.pCtrl == enProxCtrl::Match &&
        x.pTarget == cPROXIMITY_RUNNER_BEHIND_SPEED) {
      x.pTime = 0;
      x.pTarget = 0;
      x.pSource = cPROXIMITY_RUNNER_BEHIND_SPEED;
    }
  }
  x.pTime += aDeltaTime;
  const float t = x.pDuration > 0 ? x.pTime / x.pDuration : 1.0f;
  pSpeed.pProximity = engine::mathf::smoothStep(x.pSource, x.pTarget, t);
}

// --- the path ---------------------------------------------------------------------------------------

void clEnemy::mTest(int aNodeIndex, float& aDistance, float& aDot, [[maybe_unused]] bool aPrimary) const {
  // aDot is how far the rival has come along the segment from node aNodeIndex to the next: below 0
  // it lies before the first node, above aDistance beyond the second. From (0,0,0) to (0,0,10), a
  // rival at (2,0,4) gets aDot 4. Index -1 means the last node and count means node 0.
  const int count = int(pPath.pNodes.size());
  aDistance = 0;
  aDot = 0;
  if (count == 0) return;
  if (aNodeIndex >= count) aNodeIndex = 0;
  if (aNodeIndex < 0) aNodeIndex = count - 1;
  const engine::Vector3 a = pPath.pNodes[size_t(aNodeIndex)];
  const engine::Vector3 b = pPath.pNodes[size_t((aNodeIndex + 1) % count)];
  const engine::Vector3 p = mGroundPosition();
  aDistance = engine::Vector3::distance(a, b);
  // A segment of no length counts as passed, so the rival moves on instead of circling.
  if (aDistance < 1e-6f) {
    aDot = -1;
    return;
  }
  aDot = engine::Vector3::dot((b - a) / aDistance, p - a);
}

void clEnemy::mPathFollowing() {
  // The rival runs the list backwards, from node i + 1 towards node i. With nodes A to E and the
  // start node S the list is A S B C D E, and the rival steers at A, then E, D, C and B. A
  // negative dot means node i is passed; a dot above distance means it was pushed back behind the
  // segment.
  const int count = int(pPath.pNodes.size());
  if (count == 0) return;
  auto node = [&](int i) { return pPath.pNodes[size_t(((i % count) + count) % count)]; };
  const int i = pPath.pNodeIndex;
  float distance = 0, dot = 0;
  mTest(i, distance, dot, true);
  if (dot > distance) {
    float d2 = 0, dot2 = 0;
    mTest(i + 1, d2, dot2, false);
    // Off the segment but not yet inside the one behind it, as on the outside of a bend: steer for
    // the middle of the current segment and keep the index.
    if (dot2 < 0) {
      pPath.pTargetNode = (node(i) + node(i + 1)) * 0.5f;
      return;
    }
    pPath.pNodeIndex = (i + 1) >= count ? 0 : i + 1;
    pPath.pTargetNode = node(pPath.pNodeIndex);
  } else if (dot >= 0) {
    pPath.pTargetNode = node(i);
  } else {
    // Node 2 is the last one before the start node, so passing it finishes the race.
    if (i == 2) {
      mReachGoal();
      return;
    }
    float d2 = 0, dot2 = 0;
    mTest(i - 1, d2, dot2, false);
    // Past node i but not yet alongside the next segment: aim at that segment's middle until it
    // is, and advance the index only then.
    if (dot2 > d2) {
      pPath.pTargetNode = (node(i) + node(i - 1)) * 0.5f;
      return;
    }
    mSetSpeedChange();
    pPath.pNodeIndex = (i - 1) < 0 ? count - 1 : i - 1;
    pPath.pTargetNode = node(pPath.pNodeIndex);
  }
}

// --- moving -----------------------------------------------------------------------------------------

engine::Vector3 clEnemy::mGroundPosition() const {
  return pReal.pTransform ? flat(pReal.pTransform->position()) : engine::Vector3{};
}

void clEnemy::mMove(float aDeltaTime) {
  engine::Transform* real = pReal.pTransform.get();
  if (!real) return;
  engine::Transform* visual = pVisual.pTransform.get();
  const engine::Vector3 p = mGroundPosition();
  // May be negative under drag; the clamp below then keeps the rival in place instead of moving it
  // backwards.
  const float speed = mTotalSpeed();
  // Turn towards the target in the ground plane (the start node's height would tilt the racer).
  const engine::Vector3 toTarget = flat(pPath.pTargetNode) - p;
  if (toTarget.sqrMagnitude() > 1e-8f) {
    const engine::Quaternion look = engine::Quaternion::lookRotation(toTarget);
    real->setRotation(engine::Quaternion::slerp(real->rotation(), look, mTurnFraction(aDeltaTime)));
  }
  // Overwrites any spin left on the visual, which mSpecials adds anew after the steps.
  if (visual) visual->setRotation(real->rotation());
  mSetAnimationWithDirection(std::floor(real->eulerAngles().y), aDeltaTime);
  // Never more than one unit a frame, whatever the speed and the frame time.
  real->translate({0, 0, engine::mathf::clamp(speed * aDeltaTime, 0.0f, 1.0f)}, engine::Space::Self);
  if (visual) visual->setPosition(real->position());
  clGameData::pEnemy.pPosition = real->position();
}

// The part of the remaining turn taken in aDeltaTime: cTURN_SPEED / 60 in a sixtieth of a
// second, and the same turn over a second however the time is cut into steps.
float clEnemy::mTurnFraction(float aDeltaTime) {
  constexpr float cSTEP = 1.0f / 60.0f;
  // What is left of the turn shrinks by the same factor for equal times. If a full step took 0.1
  // of it, half a step would take 1 - sqrt(0.9), about 0.051, and two halves would again leave
  // 0.9.
  return engine::mathf::clamp01(1.0f - std::pow(1.0f - cTURN_SPEED * cSTEP, aDeltaTime / cSTEP));
}

void clEnemy::mStraightMove(float aDeltaTime) {
  engine::Transform* real = pReal.pTransform.get();
  if (!real) return;
  // Uses pValue alone: boost, drag and proximity end with the race. Slowing from 10 to 0 over 2 s
  // carries the rival about 10 units on, along its last heading.
  real->translate({0, 0, pSpeed.pValue * aDeltaTime}, engine::Space::Self);
  if (pVisual.pTransform) pVisual.pTransform->setLocalPosition(real->localPosition());
  clGameData::pEnemy.pPosition = real->position();
}

void clEnemy::mGroundCheck(bool aStart) {
  engine::Transform* real = pReal.pTransform.get();
  if (!real) return;
  engine::Vector3 from = real->position();
  // The start offset may put the real transform below the ground; the first placement looks
  // down from the racer's own height so that it finds the ground's top.
  if (aStart) from.y = std::fmax(from.y, transform().position().y);
  float hitY = 0;
  if (!clRacerParts::mGroundHit(from, cRAYCAST_GROUND_DISTANCE, pLayerMask.pGround, hitY)) {
    // Without ground below, the rival keeps its height.
    if (!aStart) pGround.pFound = false;
    return;
  }
  pGround.pFound = true;
  pGround.pPosY = hitY + cDISTANCE_FROM_GROUND;
  const engine::Vector3 l = real->localPosition();
  real->setLocalPosition({l.x, pGround.pPosY, l.z});
  if (pVisual.pTransform) pVisual.pTransform->setLocalPosition(real->localPosition());
  if (aStart) pGround.pPosY = 0;
}

void clEnemy::mSolidCheck() {
  if (pFalling || !pCollider || !pReal.pTransform) return;
  clRacerParts::mPushOut(*pCollider, *pReal.pTransform, pVisual.pTransform.get(), pLayerMask.pSolid, false,
                         false);
}

// Held in place (pinned against a rock by the player, say), the rival is set free as the
// player is: moved to the nearest open water towards the node it steers at.
void clEnemy::mHeldCheck(float aDeltaTime) {
  // A rival slower than 1 unit per second, after a cake hit for instance, is not being held, so
  // the watch starts afresh instead of moving it.
  if (!pCollider || !pReal.pTransform || mTotalSpeed() < 1.0f) {
    pHeld = {};
    return;
  }
  if (!pHeld.mUpdate(pReal.pTransform->position(), aDeltaTime)) return;
  clRacerParts::mSetFree(*pCollider, *pReal.pTransform, pVisual.pTransform.get(), pLayerMask.pSolid,
                         pPath.pTargetNode - mGroundPosition());
}

// What the rival's trigger sphere touches where this step left it: pickups and the goal.
void clEnemy::mTouchCheck() {
  // Ends with Move, so a rival past the goal picks up nothing more.
  if (pCollider && pPrgCtrl == enPrgCtrl::Move) engine::physics::updateContactsOf(*pCollider);
}

void clEnemy::mPlayerCheck() {
  if (!pCollider || !pReal.pTransform) return;
  clRacerParts::mPushOut(*pCollider, *pReal.pTransform, pVisual.pTransform.get(), pLayerMask.pPlayer, true,
                         true);
}

void clEnemy::mReportPosition() {
  if (!pReal.pTransform) return;
  clRacerParts::mReportPosition(pID, pReal.pTransform->position(), pNodeID, pDistance, true);
}

// --- animation and specials -------------------------------------------------------------------------

void clEnemy::mCrossFade(int aState, float aDuration) {
  if (pAnimator) pAnimator->crossFade(aState, aDuration);
  // Only the paddling states are remembered; the arm animations of a hit leave pAnimDir.pID as it
  // was.
  if (aState == cANIMATION_IDLE || aState == cANIMATION_LEFT_HAND || aState == cANIMATION_RIGHT_HAND)
    pAnimDir.pID = aState;
}

void clEnemy::mSetAnimationWithDirection(float aAngle, float aDeltaTime) {
  // The state changes come back through mCrossFade, which keeps pAnimDir.pID in line with what is
  // playing.
  clRacerParts::mPaddleForHeading(pAnimDir, aAngle, aDeltaTime, cANIMATION_IDLE, cANIMATION_LEFT_HAND,
                                  cANIMATION_RIGHT_HAND,
                                  [this](int aState, float aSeconds) { mCrossFade(aState, aSeconds); });
}

void clEnemy::mStartDrag(float aDuration, float aSource) {
  // The value starts at the full source, so the drag bites before the next mSpeedControl. A drag
  // still running is replaced, not added to.
  pSpeed.pDrag = {true, 0.0f, aSource, aDuration, aSource};
}

void clEnemy::mSpecials(float aDeltaTime) {
  if (pItemTomato.pEnabled) {
    pItemTomato.pTime += aDeltaTime;
    // Over after 2 s, the length of the drag that the same hit started.
    if (pItemTomato.pTime * 0.5f > 1.0f) {
      mCrossFade(cANIMATION_ARMS_EMPTY, 0.25f);
      mCrossFade(cANIMATION_IDLE, 0.25f);
      if (pTomato) pTomato->object().setActive(false);
      pItemTomato.pEnabled = false;
    }
  }
  if (pItemCake.pEnabled) {
    pItemCake.pTime += aDeltaTime;
    if (engine::Transform* visual = pVisual.pTransform.get()) {
      // Two full turns on top of the heading the visual took this frame.
      const engine::Vector3 e = visual->localEulerAngles();
      // The heading comes from the real transform, so the spin never turns the direction of
      // travel. Halfway, at 0.375 s, the visual has made one full turn.
      const float heading = pReal.pTransform ? pReal.pTransform->localEulerAngles().y : 0.0f;
      visual->setLocalEulerAngles(
          {e.x, heading + engine::mathf::lerp(0.0f, 720.0f, pItemCake.pTime / 0.75f), e.z});
    }
    if (pItemCake.pTime / 0.75f > 1.0f) pItemCake.pEnabled = false;
  }
}

// --- contacts and the goal --------------------------------------------------------------------------

void clEnemy::mEventContactEnter(engine::Collider& aCollider) {
  if (pPrgCtrl != enPrgCtrl::Move || aCollider.object().tag() != clGameDefs::cTAG_ITEM) return;
  // A cake or a tomato in flight hits only the racer it was thrown at: when it touches it, or at
  // the latest when it gets there (mEventProjectileArrived).
  if (!clItemProjectile::mFlyingAtOther(aCollider, clItemProjectile::enTarget::Enemy))
    mItemContact(aCollider);
}

void clEnemy::mEventProjectileArrived(engine::Collider& aCollider) {
  if (pPrgCtrl == enPrgCtrl::Move) mItemContact(aCollider);
}

void clEnemy::mItemContact(engine::Collider& aCollider) {
  clItem* item = aCollider.object().getComponent<clItem>();
  if (!item) return;
  switch (item->pID) {
    case 0:
      mReachGoal();
      break;
    case 1:
      // Switched off first, so the item cannot be touched a second time.
      aCollider.setEnabled(false);
      item->mEventEnemyContact();
      break;
    case 2:
    case 3:
      item->mEventEnemyContact();
      break;
    case 4:
      // An idle cake is a pickup; one that is not idle has been thrown and hits the rival.
      if (item->mIsIdle()) {
        item->mEventEnemyContact();
      } else {
        aCollider.setEnabled(false);
        pItemCake = {true, 0.0f};
        // Cancels the rival's own speed and gives it back over 1 s: at pValue 8 the drag starts at
        // -8 and is -4 after half a second.
        mStartDrag(1.0f, -pSpeed.pValue);
      }
      break;
    case 5:
      if (item->mIsIdle()) {
        item->mEventEnemyContact();
      } else {
        aCollider.setEnabled(false);
        if (pTomato) pTomato->object().setActive(true);
        mCrossFade(cANIMATION_ARMS_FLY, 0.1f);
        pItemTomato = {true, 0.0f};
        // Takes half the speed and returns it over 2 s: at pValue 8 the drag starts at -4 and is
        // -2 after 1 s.
        mStartDrag(2.0f, -0.5f * pSpeed.pValue);
      }
      break;
    case 6:
      aCollider.setEnabled(false);
      item->mEventEnemyContact();
      pSpeed.pBoost.pEnabled = true;
      // A second boost during the first starts the second over again; the two do not add up.
      pSpeed.pBoost.pTime = 0;
      break;
    default:
      break;
  }
}

// Reached by passing path node 2 or by touching the goal item, whichever comes first. Setting Goal
// shuts both ways, since path following and item contacts need Move, so the arrival is reported
// once.
void clEnemy::mReachGoal() {
  if (clGameRefs::pEngine && clGameRefs::pEngine->pScript)
    clGameRefs::pEngine->pScript->mEventEnemyGoal(pID, pLeftOfFrame);
  if (pCollider) pCollider->setEnabled(false);
  pSpeed.pCtrl = enSpeedCtrl::Decelerate;
  // mSpeedControl uses one timer for speeding up and slowing down, so it has to restart here, with
  // the present speed as the source.
  pSpeed.pTime = 0;
  pSpeed.pSource = pSpeed.pValue;
  mCrossFade(cANIMATION_IDLE, 0.25f);
  pPrgCtrl = enPrgCtrl::Goal;
}

void clEnemyCollider::onTriggerEnter(engine::Collider& aOther) {
  // Passes the contact from the collider's object to the racer, which decides whether it counts.
  if (pEnemyScript) pEnemyScript->mEventContactEnter(aOther);
}
