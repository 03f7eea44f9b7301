#pragma once
// Hazards: the obstacles of the course (templates "Game/Hazards/Hazard_00" to "Hazard_09").
// Their "Solid" colliders block the racers through the racers' own overlap tests; their trigger
// tagged "Hazard" lets the player's racer call mEventContact. Kind 0 stands still, the others
// bob their visible mesh gently; kinds 5 (a flamingo) and 6 (an elephant) also walk or swim a
// straight patrol, turning about at each end, and bounce when the player touches them.
#include "engine/anim/Animator.h"
#include "src/objects/clMonoBase.h"

class clHazardBase : public clMonoBase {};

class clHazard : public clHazardBase {
 public:
  static constexpr float cBOBBING_FREQUENCY_Z = 0.2f;
  static constexpr float cBOBBING_MAGNITUDE_Z = 0.01f;
  static constexpr float cBOBBING_FREQUENCY_X = 0.2f;
  static constexpr float cBOBBING_MAGNITUDE_X = 0.01f;

  struct stBParam {
    float pBob = 0, pFrequency = 0, pMagnitude = 0;
    float pTime = 0;  // seconds elapsed on this axis
  };
  struct stBobbing {
    bool pEnabled = false;
    stBParam pAxis_X, pAxis_Z;
  };

  stBobbing pBobbing;
  engine::Ref<engine::Transform> pMesh;    // the visible mesh that bobs (template)
  engine::Ref<engine::Transform> pShadow;  // the hazard's shadow (template)

  using clMonoBase::mDefaults;
  // Placement of every hazard kind: identity, world pose, then the kind's own set-up.
  void mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                 int aBehavior) override;
  virtual void mEventContact();

 protected:
  void onUpdate() override;  // kinds 1..9: bobbing while enabled
  virtual void mSetUp() {}   // the kind's placement steps
  void mBobbing();

 private:
  void mBobbing_Axis_X();
  void mBobbing_Axis_Z();
};

class clHazard_00 : public clHazard {
 protected:
  void onUpdate() override {}  // static: no bobbing
};
class clHazard_01 : public clHazard {
 public:
  engine::Ref<engine::Animator> pAnimator;  // runs whatever its template sets up
};
class clHazard_02 : public clHazard {};
class clHazard_03 : public clHazard {
 public:
  engine::Ref<engine::Animator> pAnimator;
};
class clHazard_04 : public clHazard {};
class clHazard_07 : public clHazard {};
class clHazard_08 : public clHazard {};
class clHazard_09 : public clHazard {};

// What the two patrolling kinds share: the hit timer, the patrol and its animation states.
class clHazardPatrol : public clHazard {
 public:
  enum class enPrgCtrl { Null = 0, Idle = 1, Hit = 2 };
  enum class enPathCtrl { Null = 0, Forward = 1, Rotate = 2 };
  struct stHit {
    float pTime = 0;
  };
  struct stDuration {
    float pMove = 0, pRotate = 0;
  };
  struct stMove {
    bool pEnabled = false;
    enPathCtrl pCtrl = enPathCtrl::Null;
    bool pAnimStartFix = false;
    float pTime = 0;
    stDuration pDuration;
    float pPathDistance = 0;
    engine::Vector3 pSourcePos, pTargetPos;
    engine::Vector3 pSourceRot, pTargetRot;
  };

  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  stHit pHit;
  stMove pMove;
  engine::Ref<engine::Animator> pAnimator;

  void mEventContact() override;

 protected:
  clHazardPatrol(float aPathDistance, float aMoveTime, float aRotateTime, int aIdle, int aBounce, int aSwim)
      : cPATH_DISTANCE(aPathDistance),
        cMOVE_TIME(aMoveTime),
        cROTATE_TIME(aRotateTime),
        cIDLE(aIdle),
        cBOUNCE(aBounce),
        cSWIM(aSwim) {}
  void onUpdate() override;
  void mSetBehavior();
  void mMove();
  void mCrossFade(int aState, float aDuration);

 private:
  const float cPATH_DISTANCE, cMOVE_TIME, cROTATE_TIME;
  const int cIDLE, cBOUNCE, cSWIM;  // cSWIM 0: the kind walks without a swim state
};

class clHazard_05 : public clHazardPatrol {
 public:
  const int cANIMATION_IDLE = engine::Animator::stringToHash("Base Layer.Idle_A");
  const int cANIMATION_TURN_RIGHT = engine::Animator::stringToHash("Base Layer.Idle_B");
  const int cANIMATION_TURN_LEFT = engine::Animator::stringToHash("Base Layer.Idle_C");
  const int cANIMATION_SPIN = engine::Animator::stringToHash("Base Layer.Spin");
  const int cANIMATION_RUN = engine::Animator::stringToHash("Base Layer.Run");
  const int cANIMATION_BOUNCE = engine::Animator::stringToHash("Base Layer.Bounce");

  clHazard_05()
      : clHazardPatrol(12.0f, 4.0f, 0.25f, engine::Animator::stringToHash("Base Layer.Idle_A"),
                       engine::Animator::stringToHash("Base Layer.Bounce"), 0) {}

 protected:
  void mSetUp() override;
};

class clHazard_06 : public clHazardPatrol {
 public:
  const int cANIMATION_IDLE = engine::Animator::stringToHash("Base Layer.Idle_A");
  const int cANIMATION_SWIM = engine::Animator::stringToHash("Base Layer.Swim");
  const int cANIMATION_BOUNCE = engine::Animator::stringToHash("Base Layer.Bounce");

  clHazard_06()
      : clHazardPatrol(10.0f, 5.0f, 0.4f, engine::Animator::stringToHash("Base Layer.Idle_A"),
                       engine::Animator::stringToHash("Base Layer.Bounce"),
                       engine::Animator::stringToHash("Base Layer.Swim")) {}

 protected:
  void mSetUp() override;
};
