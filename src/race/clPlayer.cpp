#include "src/race/clPlayer.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/objects/clHazard.h"
#include "src/objects/clItem.h"
#include "src/race/clEnemy.h"
#include "src/race/clEngine.h"
#include "src/race/clRacerLook.h"

namespace {
int layerMask(const std::string& aName) {
  return int(engine::layers::bit(engine::layers::nameToLayer(aName)));
}
float dt() { return engine::time().deltaTime; }

constexpr int cITEM_GOAL = 0, cITEM_COIN = 1, cITEM_MULTIPLIER = 2, cITEM_POINTS = 3, cITEM_CAKE = 4,
              cITEM_TOMATO = 5, cITEM_BOOST = 6;
constexpr int cHAZARD_FLAMINGO = 5, cHAZARD_ELEPHANT = 6;
constexpr float cGOAL_REPORT_DELAY = 1.0f;  // seconds in the goal state before the outcome
constexpr float cOUTCOME_DELAY = 3.0f;      // seconds the engine shows the outcome
}  // namespace

// States are compared and faded by hash, so these names must match the animator's layers and
// states exactly.
clPlayer::clPlayer()
    : cANIMATION_IDLE(engine::Animator::stringToHash("Base Layer.BoiaIdle")),
      cANIMATION_LEFT_HAND(engine::Animator::stringToHash("Base Layer.BoiaLeftHand")),
      cANIMATION_RIGHT_HAND(engine::Animator::stringToHash("Base Layer.BoiaRightHand")),
      cANIMATION_ARMS_EMPTY(engine::Animator::stringToHash("Arms.Empty")),
      cANIMATION_ARMS_FLY(engine::Animator::stringToHash("Arms.Fly")) {}

void clPlayer::onCreate() {
  // The masks must be ready before onStart, whose ground check already casts with one of them.
  pLayerMask.pGround = layerMask(clGameDefs::cLAYERMASK_GROUND);
  pLayerMask.pSolid = layerMask(clGameDefs::cLAYERMASK_SOLID);
  pLayerMask.pEnemy = layerMask(clGameDefs::cLAYERMASK_ENEMY);
}

void clPlayer::onStart() {
  pRestart = false;
  clGameData::pPlayer.pTransform = &transform();
  pSpeed.pCtrl = enSpeedCtrl::Accelerate;
  if (pCollider) pCollider->contactsInSteps = true;  // mTouchCheck
  mGroundCheck(true);
  mReportPosition();
  pAnimDir.pID = cANIMATION_IDLE;
  pRecorder.pPath.clear();
  if (pReal.pTransform) pRecorder.pLastWaypoint = pReal.pTransform->position();
  pPrgCtrl = enPrgCtrl::Move;
}

void clPlayer::mRecycle() {
  pPrgCtrl = enPrgCtrl::Null;
  pEnabled = false;
  pSpeed = {};
  pGround = {};
  pGoal = {};
  pRecorder = {};
  pBobbing = {};
  pAnimDir = {};
  pItemTomato = {};
  pItemCake = {};
  pNodeID = 0;
  pDistance = 0;
  pAngles = {};
  pRank.pNumber = 0;
  pBumping = false;
  pHeld = {};
  pFreeing = {};
  pMoving = false;
  pStepCount = 0;
  pStepsFrame = -1;
  if (pAnimator) pAnimator->play(cANIMATION_IDLE);
  pRestart = true;
}

void clPlayer::onUpdate() {
  if (pRestart) {
    pRestart = false;
    onStart();
  }
  // The moves of this frame, in steps of at most 1/60 s (clRacerParts::mMoveSteps), taken in
  // turn with the rival's.
  clEngine* race = clGameRefs::pEngine ? clGameRefs::pEngine->pScript.get() : nullptr;
  clEnemy* rival = race ? race->pEnemies[0].get() : nullptr;
  clRacerParts::mMoveRound(*this, rival && rival->isActiveAndEnabled() ? rival : nullptr);
  if (pMoving) mSpecials();
  mBobbing();
  // The label over the racer shows its place (a crown over the leader), as the rival's does.
  clRacerLook::mShowRank(pRank, clRacerLook::mShownPlace(clGameData::pRacers[clGameData::cPLAYER_RACER_ID]));
}

int clPlayer::mStepsBegin() {
  if (pRestart) {  // moved by the rival's round before its own first update
    pRestart = false;
    onStart();
  }
  pMoving = false;
  if (!pEnabled || !pReal.pTransform || engine::time().frameCount <= clGameData::pGame.pGoFrame) return 0;
  pMoving = pPrgCtrl == enPrgCtrl::Move;
  pStepCount = clRacerParts::mMoveSteps(dt(), pStep);
  return pStepCount;
}

// One step. What the racer touches is found in each step, so a step that reaches the goal
// ends the race there.
void clPlayer::mStepsTake(int aIndex) {
  pLeftOfFrame = float(pStepCount - 1 - aIndex) * pStep;
  switch (pPrgCtrl) {
    case enPrgCtrl::Move:
      mSpeedControl();
      if (pFreeing.pOn) {
        mGlideFree();
      } else {
        mMove();
        mGroundCheck(false);
        mSolidCheck();
        mEnemyCheck();
        mHeldCheck();
      }
      break;
    case enPrgCtrl::Goal:
      mSpeedControl();
      mMove();
      mEnemyCheck();  // gliding past the line it still makes way for the rival, never into it
      mGoalTimer(pStep);
      break;
    case enPrgCtrl::Null:
      // After the outcome is reported the racer still glides to a stop, instead of freezing
      // at the half speed it has one second into its two-second slow-down; so does a racer
      // whose race ended before its goal.
      if (pGoal.pTime <= 0 && pSpeed.pCtrl != enSpeedCtrl::Decelerate) break;
      mSpeedControl();
      mMove();
      if (pGoal.pTime <= 0) {  // stopped before the goal: still on the course
        mGroundCheck(false);
        mSolidCheck();
      }
      mEnemyCheck();
      break;
  }
  if (pMoving) mReportPosition();
  if (pPrgCtrl == enPrgCtrl::Move) mTouchCheck();
  pLeftOfFrame = 0;
}

engine::Collider* clPlayer::mStepsCollider() { return pCollider.get(); }

// --- speed and movement ---------------------------------------------------------------------------

void clPlayer::mSpeedControl() {
  stSpeed& s = pSpeed;
  switch (s.pCtrl) {
    case enSpeedCtrl::Accelerate: {
      s.pTime += pStep;
      float t = s.pTime * 0.5f;
      s.pValue = engine::mathf::smoothStep(0, cMOVE_SPEED, t);
      if (t >= 1) s.pCtrl = enSpeedCtrl::Default;
      break;
    }
    case enSpeedCtrl::Decelerate: {
      s.pTime += pStep;
      float t = s.pTime * 0.5f;
      s.pValue = engine::mathf::smoothStep(s.pSource, 0, t);
      if (t >= 1) s.pCtrl = enSpeedCtrl::Null;
      break;
    }
    case enSpeedCtrl::Default:
    case enSpeedCtrl::Null:
      break;
  }
  if (s.pBoost.pEnabled) {
    s.pBoost.pTime += pStep;
    s.pBoost.pValue = engine::mathf::lerp(cBOOST_SPEED, 0, s.pBoost.pTime);
    if (s.pBoost.pTime >= 1) {
      s.pBoost.pValue = 0;
      s.pBoost.pEnabled = false;
    }
  }
  if (s.pDrag.pEnabled) {
    s.pDrag.pTime += pStep;
    float t = s.pDrag.pDuration > 0 ? s.pDrag.pTime / s.pDrag.pDuration : 1.0f;
    s.pDrag.pValue = engine::mathf::lerp(s.pDrag.pSource, 0, t);
    if (t >= 1) {
      s.pDrag.pValue = 0;
      s.pDrag.pEnabled = false;
    }
  }
  clGameData::pPlayer.pSpeed = s.mTotal();
}

void clPlayer::mMove() {
  engine::Transform& real = *pReal.pTransform;
  real.translate({0, 0, -pSpeed.mTotal() * pStep}, engine::Space::Self);
  if (pVisual.pTransform) pVisual.pTransform->setLocalPosition(real.localPosition());
  clGameData::pPlayer.pPosition = real.localPosition();
}

void clPlayer::mGroundCheck(bool aStart) {
  if (!pReal.pTransform) return;
  engine::Transform& real = *pReal.pTransform;
  float hitY = 0;
  if (!clRacerParts::mGroundHit(real.position(), cRAYCAST_GROUND_DISTANCE, pLayerMask.pGround, hitY)) {
    // With no ground in reach the racer keeps its height, and only the flag records the miss.
    if (!aStart) pGround.pFound = false;
    return;
  }
  pGround.pFound = true;
  pGround.pPosY = hitY + cDISTANCE_FROM_GROUND;
  engine::Vector3 p = real.localPosition();
  real.setLocalPosition({p.x, pGround.pPosY, p.z});
  if (pVisual.pTransform) pVisual.pTransform->setLocalPosition(real.localPosition());
  if (aStart) pGround.pPosY = 0;
}

void clPlayer::mSolidCheck() {
  if (!pCollider) return;
  bool bumped = clRacerParts::mPushOut(*pCollider, *pReal.pTransform, pVisual.pTransform.get(),
                                       pLayerMask.pSolid, false, false);
  if (bumped && !pBumping)
    if (clEngine* race = getComponentInParent<clEngine>()) race->mEventPlayerBump();
  pBumping = bumped;
  if (bumped) mSlide();
}

// The push out of the bank or the rock keeps what of the move runs along it, so the racer
// slides; and its heading eases towards the river's direction, so that a drag left into a bank
// does not keep it pressed there. In open water the heading stays where the drag left it.
void clPlayer::mSlide() {
  const float a = pAngles.pReal.y;
  const float eased = engine::mathf::moveTowards(a, 0.0f, cSLIDE_HEADING_EASE * pStep);
  if (eased != a) mSetInputDirection(eased);
}

// A racer held in place for a while (wedged between a rock and the bank, or straight against a
// rock) is set free: moved to the nearest open water down the river or towards its middle, and
// pointed down the river.
void clPlayer::mHeldCheck() {
  if (!pCollider || pSpeed.mTotal() < 1.0f) {
    pHeld = {};
    return;
  }
  if (!pHeld.mUpdate(pReal.pTransform->position(), pStep)) return;
  engine::Vector3 spot;
  if (clRacerParts::mFindFreeSpot(*pCollider, *pReal.pTransform, pLayerMask.pSolid, {0, 0, -1}, spot)) {
    pFreeing = {true, pReal.pTransform->position(), spot, 0};
    mSetInputDirection(0);
    engine::log("clPlayer: held in place, set free");
  }
}

// The way out: a short glide (cFREE_GLIDE_TIME) to the free spot, over what held the racer.
void clPlayer::mGlideFree() {
  pFreeing.pTime += pStep;
  const float t = engine::mathf::smoothStep(0.0f, 1.0f, pFreeing.pTime / cFREE_GLIDE_TIME);
  const engine::Vector3 at = engine::Vector3::lerp(pFreeing.pFrom, pFreeing.pTo, t);
  pReal.pTransform->setPosition(at);
  if (pVisual.pTransform) pVisual.pTransform->setPosition(at);
  clGameData::pPlayer.pPosition = pReal.pTransform->localPosition();
  if (pFreeing.pTime >= cFREE_GLIDE_TIME) {
    pFreeing = {};
    pHeld = {};
  }
}

void clPlayer::mEventRaceOver() {
  if (pPrgCtrl != enPrgCtrl::Move) return;
  if (pCollider) pCollider->setEnabled(false);
  pSpeed.pCtrl = enSpeedCtrl::Decelerate;
  pSpeed.pTime = 0;
  pSpeed.pSource = pSpeed.pValue;
  mCrossFade(cANIMATION_IDLE, 0.25f);
  pPrgCtrl = enPrgCtrl::Null;
}

// What the racer's trigger sphere touches where this step left it: pickups, the goal, hazards.
void clPlayer::mTouchCheck() {
  if (pCollider) engine::physics::updateContactsOf(*pCollider);
}

void clPlayer::mEnemyCheck() {
  if (!pCollider) return;
  clRacerParts::mPushOut(*pCollider, *pReal.pTransform, pVisual.pTransform.get(), pLayerMask.pEnemy, true,
                         true);
}

void clPlayer::mReportPosition() {
  if (!pReal.pTransform) return;
  engine::Vector3 world = pReal.pTransform->position();
  clGameData::pPlayer.pPosition = world;
  clRacerParts::mReportPosition(clGameData::cPLAYER_RACER_ID, world, pNodeID, pDistance, false);
}

// --- heading and animation ------------------------------------------------------------------------

void clPlayer::mSetInputDirection(float aAngle) {
  pAngles.pReal.y = aAngle;
  pAngles.pMesh.y = aAngle;
  if (pReal.pTransform) pReal.pTransform->setLocalEulerAngles({pAngles.pReal.x, aAngle, pAngles.pReal.z});
  // The mesh turns with the heading separately, since the visual transform does not take over the
  // real one's rotation.
  if (pVisual.pMesh) pVisual.pMesh->setLocalEulerAngles(pAngles.pMesh);
  mSetAnimationWithDirection(aAngle);
}

void clPlayer::mSetInputNone() {
  // The test stops repeated calls from restarting the fade while idle is already playing.
  if (pAnimDir.pID != cANIMATION_IDLE) mCrossFade(cANIMATION_IDLE, 0.25f);
}

void clPlayer::mSetAnimationWithDirection(float aAngle) {
  clRacerParts::mPaddleForHeading(pAnimDir, aAngle, dt(), cANIMATION_IDLE, cANIMATION_LEFT_HAND,
                                  cANIMATION_RIGHT_HAND,
                                  [this](int aState, float aSeconds) { mCrossFade(aState, aSeconds); });
}

// Base-layer states are recorded as the one playing; the arms layer plays over them.
void clPlayer::mCrossFade(int aState, float aDuration) {
  if (pAnimator) pAnimator->crossFade(aState, aDuration);
  if (aState == cANIMATION_IDLE || aState == cANIMATION_LEFT_HAND || aState == cANIMATION_RIGHT_HAND)
    pAnimDir.pID = aState;
}

// --- contacts -------------------------------------------------------------------------------------

void clPlayer::mEventContactEnter(engine::Collider& aCollider) {
  if (pPrgCtrl != enPrgCtrl::Move) return;
  const std::string& tag = aCollider.object().tag();
  if (tag == clGameDefs::cTAG_ITEM) {
    // A cake or a tomato in flight hits only the racer it was thrown at: when it touches it, or
    // at the latest when it gets there (mEventProjectileArrived).
    if (!clItemProjectile::mFlyingAtOther(aCollider, clItemProjectile::enTarget::Player))
      mItemContact(aCollider);
  } else if (tag == clGameDefs::cTAG_HAZARD) {
    mHazardContact(aCollider);
  }
}

void clPlayer::mEventProjectileArrived(engine::Collider& aCollider) {
  if (pPrgCtrl == enPrgCtrl::Move) mItemContact(aCollider);
}

void clPlayer::mStartDrag(float aDuration, float aSource) {
  // The value starts at aSource at once and mSpeedControl fades it to 0. A new hit replaces a drag
  // still running rather than adding to it.
  pSpeed.pDrag = {true, 0, aSource, aDuration, aSource};
}

void clPlayer::mItemContact(engine::Collider& aCollider) {
  clItem* item = aCollider.object().getComponent<clItem>();
  if (!item) return;
  clEngine* race = getComponentInParent<clEngine>();
  switch (item->pID) {
    case cITEM_GOAL:
      if (pCollider) pCollider->setEnabled(false);
      pSpeed.pCtrl = enSpeedCtrl::Decelerate;
      pSpeed.pTime = 0;
      pSpeed.pSource = pSpeed.pValue;
      if (race) {
        race->mSetControlBox(false);
        race->mEventPlayerGoal(pLeftOfFrame);
      }
      mCrossFade(cANIMATION_IDLE, 0.25f);
      pPrgCtrl = enPrgCtrl::Goal;
      break;
    case cITEM_COIN:
      aCollider.setEnabled(false);
      item->mEventPlayerContact();
      if (race) race->mEventPlayerItemCoin();
      break;
    case cITEM_MULTIPLIER:
      aCollider.setEnabled(false);
      item->mEventPlayerContact();
      if (race) race->mEventPlayerItemMultiplier();
      break;
    case cITEM_POINTS: {
      // The board scores the value it shows as it is touched; touching it lowers the value.
      auto* board = dynamic_cast<clItem_03*>(item);
      if (race && board)
        race->mEventPlayerItemPoints(100 * (engine::mathf::clamp(board->pPointID, 0, 4) + 1));
      item->mEventPlayerContact();
      break;
    }
    case cITEM_CAKE:
      if (item->mIsIdle()) {
        item->mEventPlayerContact();
      } else {
        aCollider.setEnabled(false);
        pItemCake = {true, 0};
        mStartDrag(1.0f, -pSpeed.pValue);
        if (race) race->mEventPlayerHit();
      }
      break;
    case cITEM_TOMATO:
      if (item->mIsIdle()) {
        item->mEventPlayerContact();
      } else {
        aCollider.setEnabled(false);
        if (pTomato) pTomato->object().setActive(true);
        mCrossFade(cANIMATION_ARMS_FLY, 0.1f);
        pItemTomato = {true, 0};
        mStartDrag(2.0f, -0.5f * pSpeed.pValue);
        if (race) race->mEventPlayerHit();
      }
      break;
    case cITEM_BOOST:
      aCollider.setEnabled(false);
      item->mEventPlayerContact();
      pSpeed.pBoost = {true, 0, pSpeed.pBoost.pValue};
      if (race) race->mEventPlayerItemBoost();
      break;
    default:
      break;
  }
}

void clPlayer::mHazardContact(engine::Collider& aCollider) {
  // The touched collider may sit on a child object, so the search climbs to the nearest clHazard
  // and stops there, whether or not it reacts.
  for (engine::Transform* t = &aCollider.transform(); t; t = t->parent()) {
    if (clHazard* hazard = t->object().getComponent<clHazard>()) {
      if (hazard->pID == cHAZARD_FLAMINGO || hazard->pID == cHAZARD_ELEPHANT) hazard->mEventContact();
      return;
    }
  }
}

// --- specials, goal and bobbing -------------------------------------------------------------------

void clPlayer::mSpecials() {
  if (pItemTomato.pEnabled) {
    pItemTomato.pTime += dt();
    // True after 2 s, the same length as the tomato's drag, so the arms and the splat clear as the
    // speed returns.
    if (pItemTomato.pTime * 0.5f > 1.0f) {
      mCrossFade(cANIMATION_ARMS_EMPTY, 0.25f);
      mCrossFade(cANIMATION_IDLE, 0.25f);
      if (pTomato) pTomato->object().setActive(false);
      pItemTomato.pEnabled = false;
    }
  }
  if (pItemCake.pEnabled) {
    pItemCake.pTime += dt();
    if (pVisual.pTransform) {
      engine::Vector3 e = pVisual.pTransform->localEulerAngles();
      // Two full turns in 0.75 s: 360 degrees at 0.375 s. Only the visual turns, so the heading
      // and the path are unaffected.
      pVisual.pTransform->setLocalEulerAngles(
          {e.x, engine::mathf::lerp(0, 720, pItemCake.pTime / 0.75f), e.z});
    }
    if (pItemCake.pTime / 0.75f > 1.0f) pItemCake.pEnabled = false;
  }
}

void clPlayer::mGoalTimer(float aDeltaTime) {
  pGoal.pTime += aDeltaTime;
  if (pGoal.pTime < cGOAL_REPORT_DELAY) return;
  clEngine* race = getComponentInParent<clEngine>();
  const bool won = clGameData::pRacers[clGameData::cPLAYER_RACER_ID].pResult == clGameData::enRaceResult::Won;
  if (race) {
    if (won)
      race->mEventPlayerGameVictory(cOUTCOME_DELAY);
    else
      race->mEventPlayerGameDefeat(cOUTCOME_DELAY);
  }
  pPrgCtrl = enPrgCtrl::Null;
}

void clPlayer::mBobbing() {
  clRacerLook::mBobbing(pBobbing.pAxis_X.pTime, pBobbing.pAxis_Z.pTime, pVisual.pBoPivot.get(), dt());
}

// --- collider relay -------------------------------------------------------------------------------

void clPlayerCollider::onTriggerEnter(engine::Collider& aOther) {
  // Contacts are dropped while no player script is linked.
  if (pPlayerScript) pPlayerScript->mEventContactEnter(aOther);
}
