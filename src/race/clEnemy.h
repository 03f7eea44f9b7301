#pragma once
// The computer-driven rival: the same kind of float-ring racer as the player, driven by one of
// the stage's race paths instead of a finger. It steers at one path node after another with a
// limited turn rate, picks a new cruising speed every second node, speeds up while behind the
// player and eases off while ahead, follows the ground, is pushed out of solid things and out of
// the player, reacts to items (it throws lying cakes and tomatoes at the player and is slowed
// by thrown ones), and reports its position for the standings. Its race ends at the goal item
// or when it passes the last node of its path (node 2 of the list).
//
// The path list is node 0, an inserted start node (3 units behind the rival, never steered at),
// then the path's other nodes; the rival steers at node 0, then at the last node, then at each
// lower-numbered node in turn.
//
// clEnemyCollider sits on the object with the rival's trigger sphere and forwards its contacts.
//
// Template keys (clEnemy): pAnimator, pCollider, pReal, pVisual, pRank, pTomato; see
// clRacerParts.h for the shapes of pReal, pVisual and pRank.
// Template keys (clEnemyCollider): pCollider, pEnemyScript.
#include <array>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "src/objects/clMonoBase.h"
#include "src/race/clRaceRecycler.h"
#include "src/race/clRacerLook.h"
#include "src/race/clRacerParts.h"

class clEnemy : public clMonoBase, public clRecyclable, public clRacerSteps {
 public:
  static constexpr float cDISTANCE_FROM_GROUND = 2.7f;
  static constexpr float cBOOST_SPEED = 10.0f;
  static constexpr float cTURN_SPEED = 4.0f;  // fraction of the remaining turn per second
  static constexpr float cRAYCAST_GROUND_DISTANCE = 100.0f;
  static constexpr std::array<int, 5> cENEMY_MAX_SPEED_INDEX = {0, 1, 2, 3, 4};
  static constexpr std::array<float, 5> cENEMY_MAX_SPEED = {9.7f, 9.8f, 9.9f, 10.0f, 10.1f};
  static constexpr float cBOBBING_FREQUENCY_Z = clRacerLook::cBOBBING_FREQUENCY_Z;
  static constexpr float cBOBBING_MAGNITUDE_Z = clRacerLook::cBOBBING_MAGNITUDE_Z;
  static constexpr float cBOBBING_FREQUENCY_X = clRacerLook::cBOBBING_FREQUENCY_X;
  static constexpr float cBOBBING_MAGNITUDE_X = clRacerLook::cBOBBING_MAGNITUDE_X;
  static constexpr float cPROXIMITY_RUNNER_BEHIND_SPEED = 1.5f;
  static constexpr float cPROXIMITY_RUNNER_AHEAD_SPEED = -0.5f;
  static constexpr float cPROXIMITY_RUNNER_BEHIND_DURATION = 5.0f;
  static constexpr float cPROXIMITY_RUNNER_AHEAD_DURATION = 5.0f;
  static constexpr float cPROXIMITY_START_DELAY = 2.5f;  // no rubber band before this
  static constexpr float cSTART_NODE_OFFSET = 3.0f;      // the start node lies this far behind

  // Animator state hashes.
  inline static const int cANIMATION_IDLE = engine::Animator::stringToHash("Base Layer.BoiaIdle");
  inline static const int cANIMATION_LEFT_HAND = engine::Animator::stringToHash("Base Layer.BoiaLeftHand");
  inline static const int cANIMATION_RIGHT_HAND = engine::Animator::stringToHash("Base Layer.BoiaRightHand");
  inline static const int cANIMATION_ARMS_EMPTY = engine::Animator::stringToHash("Arms.Empty");
  inline static const int cANIMATION_ARMS_FLY = engine::Animator::stringToHash("Arms.Fly");

  enum class enPrgCtrl { Null = 0, Move = 1, Goal = 2 };
  enum class enSpeedCtrl { Null = 0, Accelerate = 1, Default = 2, Decelerate = 3 };
  enum class enProxCtrl { Null = 0, Behind = 1, Ahead = 2, Match = 3 };

  struct stSpeedChange {
    bool pEnabled = false;
    float pTime = 0;
    int pCount = 0;  // path nodes passed since the last change
    float pSource = 0;
    float pTarget = 0;
  };
  struct stBoost {
    bool pEnabled = false;
    float pTime = 0;
    float pValue = 0;
  };
  struct stDrag {
    bool pEnabled = false;
    float pTime = 0;
    float pValue = 0;
    float pDuration = 0;
    float pSource = 0;
  };
  struct stSpeed {
    enSpeedCtrl pCtrl = enSpeedCtrl::Null;
    stSpeedChange pChange;
    stBoost pBoost;
    stDrag pDrag;
    float pProximity = 0;  // extra speed from the rubber band
    float pRotation = 0;
    float pTime = 0;    // ramp time
    float pSource = 0;  // ramp start
    float pValue = 0;   // base speed
    float pMax = 0;     // top speed given by the race engine
  };
  struct stGround {
    bool pFound = false;
    float pPosY = 0;
  };
  struct stLayerMask {
    int pSolid = 0;
    int pGround = 0;
    int pPlayer = 0;
  };
  struct stBParam {
    float pBob = 0, pFrequency = 0, pMagnitude = 0, pTime = 0;  // only pTime runs
  };
  struct stBobbing {
    stBParam pAxis_X, pAxis_Z;
  };
  struct stAnimDir {
    int pID = 0;  // the state playing
    float pTime = 0;
    float pAngle = 0;  // the last heading sent
  };
  struct stPath {
    std::vector<engine::Vector3> pNodes;
    int pNodeIndex = 0;
    engine::Vector3 pTargetNode;  // the point steered at
  };
  struct stSpecial {
    bool pEnabled = false;
    float pTime = 0;
  };
  struct stProximity {
    float pStartDelay = 0;  // seconds since the rival started moving
    enProxCtrl pCtrl = enProxCtrl::Null;
    float pTime = 0;
    float pTarget = 0;
    float pSource = 0;
    float pDuration = 0;
    float pValue = 0;
  };
  using stReal = clRacerParts::stReal;
  using stVisual = clRacerParts::stVisual;
  using stRank = clRacerParts::stRank;

  // pEnabled and pID (the racer id, 1) come from clMonoBase.
  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  stSpeed pSpeed;
  stGround pGround;
  stLayerMask pLayerMask;
  bool pFalling = false;  // skips the solid check; never set
  stBobbing pBobbing;
  stAnimDir pAnimDir;
  stPath pPath;
  stSpecial pItemTomato;
  stSpecial pItemCake;
  stProximity pProximity;
  int pNodeID = 0;  // checkpoint node the rival is in
  engine::Ref<engine::Animator> pAnimator;
  engine::Ref<engine::SphereCollider> pCollider;
  stReal pReal;
  stVisual pVisual;
  stRank pRank;
  float pDistance = 0;    // last distance to the goal
  float pSpeedBonus = 0;  // the stage's extra speed, added to every cruising speed chosen
  engine::Ref<engine::Transform> pTomato;

  // --- called by the race engine ------------------------------------------------------------
  // Racer id, start offset (local position of the real and visual transforms) and top speed.
  void mSetParameters(int aID, engine::Vector3 aPosition, float aMaxSpeed);
  // A trigger contact forwarded by clEnemyCollider.
  void mEventContactEnter(engine::Collider& aCollider);
  // A cake or a tomato thrown at the rival (aCollider is its trigger) has reached it.
  void mEventProjectileArrived(engine::Collider& aCollider);
  // Forgets the last race; the next frame is a first frame again (the race recycler's call).
  void mRecycle() override;

  // --- the steps of one frame (public for the race's tests) ---------------------------------
  void mSpeedControl(float aDeltaTime);
  void mSpeedChange(float aDeltaTime);
  // Counts a path node passed; every second one blends to a new cruising speed over 1 s.
  void mSetSpeedChange();
  void mProximity(float aDeltaTime);
  void mPathFollowing();
  // Segment aNodeIndex (wrapped) to the next node: its length and how far along it the rival is.
  void mTest(int aNodeIndex, float& aDistance, float& aDot, bool aPrimary) const;
  void mMove(float aDeltaTime);
  static float mTurnFraction(float aDeltaTime);
  void mStraightMove(float aDeltaTime);
  void mGroundCheck(bool aStart);
  void mSolidCheck();
  void mPlayerCheck();
  void mTouchCheck();
  void mReportPosition();
  void mSpecials(float aDeltaTime);
  void mSetAnimationWithDirection(float aAngle, float aDeltaTime);
  void mReachGoal();
  // The total speed: base, rubber band, boost and drag.
  float mTotalSpeed() const;

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  void mCrossFade(int aState, float aDuration);
  void mStartDrag(float aDuration, float aSource);
  engine::Vector3 mGroundPosition() const;  // the real transform's world position with y = 0
  void mHeldCheck(float aDeltaTime);
  int mStepsBegin() override;
  void mStepsTake(int aIndex) override;
  engine::Collider* mStepsCollider() override;
  void mItemContact(engine::Collider& aCollider);
  bool pRestart = false;       // recycled: run the first frame's work on the next frame
  clRacerParts::stHeld pHeld;  // watches for the rival being held in place
  float pLeftOfFrame = 0;      // seconds of this frame after the move step being taken
  float pStep = 0;             // seconds of each of this frame's steps
  int pStepCount = 0;          // steps this frame
  bool pMoving = false;        // racing (not yet at the goal) as this frame's moves began
};

class clEnemyCollider : public engine::Component {
 public:
  engine::Ref<engine::SphereCollider> pCollider;
  engine::Ref<clEnemy> pEnemyScript;

 protected:
  void onTriggerEnter(engine::Collider& aOther) override;
};
