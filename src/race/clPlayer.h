#pragma once
// The player's racer: a character in a float ring. The race engine steers it by a heading; it
// moves forward on its own at its speed, keeps 2.7 units above the ground under it, is pushed
// out of solid obstacles and out of the rival, reacts to the items and hazards it touches, and
// once it touches the goal slows down and reports victory or defeat. It reports its position
// to the standings every frame. clPlayerCollider forwards the trigger sphere's contacts.
//
// Transforms set in the template: the real transform (moves, collides, carries the heading), the
// visual one (follows the real one's local position), and under it the mesh (turned to the
// heading) and the float's pivot (rocked by the bobbing).
//
// Heights: the engine puts the racer's root at world y -2; over the flat riverbed (top at -2.7)
// the ground check holds the real transform at local y 0, world y -2. The float, the character
// and the trigger sphere's centre therefore sit about 2 units above the real transform's origin,
// on the water (y 0), where the items float. The trigger sphere sits on the real transform's own
// object, with clPlayerCollider beside it.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "src/race/clRaceRecycler.h"
#include "src/race/clRacerParts.h"

class clPlayer : public engine::Component, public clRecyclable, public clRacerSteps {
 public:
  static constexpr float cDISTANCE_FROM_GROUND = 2.7f;
  static constexpr float cMOVE_SPEED = 10.0f;
  static constexpr float cBOOST_SPEED = 10.0f;
  static constexpr float cDRAG_SPEED = -10.0f;
  static constexpr float cDIRECTION_ANGLE_DEFAULT = 315.0f;
  static constexpr float cDIRECTION_ANGLE_X = 270.0f;
  static constexpr float cDIRECTION_ANGLE_Z = 360.0f;
  static constexpr float cDIRECTION_ANGLE_ZX = 315.0f;
  static constexpr float cRAYCAST_GROUND_DISTANCE = 100.0f;
  static constexpr bool cRECORD_PATH = false;
  static constexpr float cRECORD_TIME_INTERVAL = 1.0f;
  static constexpr float cRECORD_DISTANCE_INTERVAL = 2.0f;
  static constexpr float cRECORD_MIN_DISTANCE_GOAL = 1.0f;
  static constexpr float cBOBBING_FREQUENCY_Z = 0.5f;
  static constexpr float cBOBBING_MAGNITUDE_Z = 0.025f;
  static constexpr float cBOBBING_FREQUENCY_X = 0.1f;
  static constexpr float cBOBBING_MAGNITUDE_X = 0.025f;
  // Touching a bank or a solid obstacle the racer slides along it, and its heading eases
  // towards the river's own direction (heading 0) at this rate, degrees per second.
  static constexpr float cSLIDE_HEADING_EASE = 90.0f;

  // Animator state hashes of "Base Layer.BoiaIdle", "Base Layer.BoiaLeftHand",
  // "Base Layer.BoiaRightHand", "Arms.Empty" and "Arms.Fly".
  const int cANIMATION_IDLE;
  const int cANIMATION_LEFT_HAND;
  const int cANIMATION_RIGHT_HAND;
  const int cANIMATION_ARMS_EMPTY;
  const int cANIMATION_ARMS_FLY;

  enum class enPrgCtrl { Null = 0, Move = 1, Goal = 2 };
  enum class enSpeedCtrl { Null = 0, Accelerate = 1, Default = 2, Decelerate = 3 };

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
    float pTime = 0;
    float pSource = 0;
    float pValue = 0;  // base speed
    stBoost pBoost;
    stDrag pDrag;
    float mTotal() const { return pValue + pBoost.pValue + pDrag.pValue; }
  };
  struct stGround {
    bool pFound = false;
    float pPosY = 0;
  };
  struct stLayerMask {
    int pGround = 0;
    int pSolid = 0;
    int pEnemy = 0;
  };
  struct stGoal {
    float pSource = 0, pTarget = 0;
    float pTime = 0;
  };
  struct stRecorder {
    float pWayTime = 0, pWayGate = 0;
    engine::Vector3 pLastWaypoint;
    std::vector<engine::Vector3> pPath;
  };
  struct stBParam {
    float pBob = 0, pFrequency = 0, pMagnitude = 0, pTime = 0;
  };
  struct stBobbing {
    stBParam pAxis_X, pAxis_Z;
  };
  struct stAnimDir {
    int pID = 0;
    float pTime = 0;
    float pAngle = 0;
  };
  struct stSpecial {
    bool pEnabled = false;
    float pTime = 0;
  };
  struct stAngles {
    engine::Vector3 pReal;
    engine::Vector3 pMesh;
  };
  using stReal = clRacerParts::stReal;
  using stVisual = clRacerParts::stVisual;
  using stRank = clRacerParts::stRank;

  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  bool pEnabled = false;  // movement runs only when true; the race engine sets it at the start
  stSpeed pSpeed;
  stGround pGround;
  stLayerMask pLayerMask;
  stGoal pGoal;
  stRecorder pRecorder;
  stBobbing pBobbing;
  stAnimDir pAnimDir;
  stSpecial pItemTomato;
  stSpecial pItemCake;

  // --- public, set in the template or read by the race ----------------------------------------
  int pNodeID = 0;      // checkpoint node the racer is in
  float pDistance = 0;  // last distance to the goal
  engine::Ref<engine::Animator> pAnimator;
  engine::Ref<engine::SphereCollider> pCollider;  // the racer's trigger sphere
  stAngles pAngles;
  stReal pReal;
  stVisual pVisual;
  stRank pRank;
  engine::Ref<engine::Transform> pTomato;  // the splash shown while a tomato hit lasts

  clPlayer();

  void mSetInputDirection(float aAngle);
  void mSetInputNone();
  void mEventContactEnter(engine::Collider& aCollider);
  // A cake or a tomato thrown at this racer (aCollider is its trigger) has reached it.
  void mEventProjectileArrived(engine::Collider& aCollider);
  void mEnabled(bool aEnable) { pEnabled = aEnable; }
  // The race is over before the racer reached the goal (the rival arrived long before): it lets
  // go of the controls, stops reacting to the course and glides to a stop.
  void mEventRaceOver();
  // Whether the racer touched something solid on its last frame.
  bool mIsTouchingSolid() const { return pBumping; }
  // Forgets the last race; the next frame is a first frame again (the race recycler's call).
  void mRecycle() override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  float pStep = 0;             // seconds of the move step being taken (a frame is one or more)
  float pLeftOfFrame = 0;      // seconds of this frame after the step being taken
  int pStepCount = 0;          // steps this frame
  bool pMoving = false;        // racing (not yet at the goal) as this frame's moves began
  bool pBumping = false;       // pushed out of something solid last frame (the bump sound plays once)
  bool pRestart = false;       // recycled: run the first frame's work on the next frame
  clRacerParts::stHeld pHeld;  // watches for the racer being held in place
  struct stFreeing {
    bool pOn = false;
    engine::Vector3 pFrom, pTo;  // world positions
    float pTime = 0;
  } pFreeing;  // gliding out to open water after being held
  static constexpr float cFREE_GLIDE_TIME = 0.3f;

  int mStepsBegin() override;
  void mStepsTake(int aIndex) override;
  engine::Collider* mStepsCollider() override;
  void mSpeedControl();
  void mMove();
  void mGroundCheck(bool aStart);
  void mSolidCheck();
  void mSlide();
  void mHeldCheck();
  void mGlideFree();
  void mEnemyCheck();
  void mTouchCheck();
  void mReportPosition();
  void mSpecials();
  void mGoalTimer(float aDeltaTime);
  void mBobbing();
  void mSetAnimationWithDirection(float aAngle);
  void mCrossFade(int aState, float aDuration);
  void mStartDrag(float aDuration, float aSource);
  void mItemContact(engine::Collider& aCollider);
  void mHazardContact(engine::Collider& aCollider);
};

// On the object that carries the racer's trigger sphere: hands its contacts to the racer.
class clPlayerCollider : public engine::Component {
 public:
  engine::Ref<engine::SphereCollider> pCollider;
  engine::Ref<clPlayer> pPlayerScript;

 protected:
  void onTriggerEnter(engine::Collider& aOther) override;
};
