#pragma once
// Items: what a racer can touch on the course (templates "Game/Items/Item_00" to "Item_06"):
// the goal marker, coins, multiplier pickups and boards, a cake and a tomato that fly at the
// other racer once picked up, and a boost. The racers read pID and apply their own reaction;
// the item side (effects, sounds, vanishing, flights) is here.
#include <array>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"
#include "src/objects/clMonoBase.h"

class clItem : public clMonoBase {
 public:
  float pGroundPosY = 0;

  // A projectile lying on the course is idle; one in flight is not.
  virtual bool mIsIdle() { return true; }
  virtual void mEventPlayerContact() {}
  virtual void mEventEnemyContact() {}

  using clMonoBase::mDefaults;
  // Placement of every item kind: identity, world pose, trigger on, the kind's set-up, enabled.
  void mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                 int aBehavior) override;

 protected:
  using clMonoBase::mFireParticle;
  // The named effect at a world position, in the playfield's particle folder.
  void mFireParticle(const std::string& aParticle, engine::Vector3 aPosition);
  void mPlaySound(int aSound);
  virtual engine::Collider* mTrigger() { return nullptr; }
  virtual void mSetUp() {}
};

// The parts the spinning kinds share.
class clItemSpinning : public clItem {
 public:
  static constexpr float cRAYCAST_GROUND_DISTANCE = 10.0f;
  static constexpr float cDISTANCE_FROM_GROUND = 0.25f;
  float pAngle = 0;
  int pLayerMask = 0;
  engine::Ref<engine::BoxCollider> pCollider;

 protected:
  void onCreate() override;
  engine::Collider* mTrigger() override { return pCollider.get(); }
  void mRotate();
};

class clItem_00 : public clItem {
 public:
  static constexpr float cRAYCAST_GROUND_DISTANCE = 10.0f;
  int pLayerMask = 0;
  engine::Ref<engine::BoxCollider> pCollider;

 protected:
  void onCreate() override;
  engine::Collider* mTrigger() override { return pCollider.get(); }
};

class clItem_01 : public clItemSpinning {
 public:
  void mEventPlayerContact() override { mContact(); }
  void mEventEnemyContact() override { mContact(); }

 protected:
  void mSetUp() override { pAngle = 0; }
  void onUpdate() override;

 private:
  void mContact();
};

class clItem_02 : public clItemSpinning {
 public:
  void mEventPlayerContact() override { mContact(); }
  void mEventEnemyContact() override { mContact(); }

 protected:
  void onCreate() override { clMonoBase::onCreate(); }
  void mSetUp() override { pAngle = 0; }

 private:
  void mContact();
};

class clItem_03 : public clItem {
 public:
  static constexpr float cRAYCAST_GROUND_DISTANCE = 10.0f;
  static constexpr float cDISTANCE_FROM_GROUND = 0.25f;
  inline static const std::array<std::string, 5> cPOINTS = {"100", "200", "300", "400", "500"};
  enum class enPrgCtrl { Null = 0, RotateIn = 1, RotateOut = 2 };

  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  int pPointID = 0;
  float pTime = 0;
  engine::Ref<engine::BoxCollider> pCollider;
  engine::Ref<engine::Transform> pPlane;
  engine::Ref<engine::TextMesh> pText;

  void mEventPlayerContact() override { mContact(); }
  void mEventEnemyContact() override { mContact(); }

 protected:
  engine::Collider* mTrigger() override { return pCollider.get(); }
  void mSetUp() override;
  void onUpdate() override;

 private:
  void mContact();
  void mShowPoints();
};

// The cake, the tomato and the boost: they spin on the course; the first two fly at the other
// racer once picked up, and hit it when they touch it or, at the latest, when they get there.
class clItemProjectile : public clItemSpinning {
 public:
  static constexpr float cPROJECTILE_MOVE_SPEED = 20.0f;
  static constexpr float cPROJECTILE_BASE_ARC_HEIGHT = 1.0f;
  static constexpr float cPROJECTILE_MAX_ARC_HEIGHT = -0.9f;
  enum class enPrgCtrl { Null = 0, Idle = 1, Projectile = 2 };
  enum class enTarget { Null = 0, Player = 1, Enemy = 2 };
  struct stProjectile {
    enTarget targetType = enTarget::Null;
    engine::Vector3 targetPos;
    engine::Vector3 startPos;
    float arcDirection = 0;
  };

  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  stProjectile pProjectile;
  engine::Ref<engine::Transform> pMesh;

  // Whether aTrigger is an item in flight at another target than aTarget (one it passes on its
  // way, which it does not hit).
  static bool mFlyingAtOther(engine::Collider& aTrigger, enTarget aTarget);

 protected:
  void mSetProjectile(enTarget aTarget);
  void mProjectileFlight();
  void mProjectileStep(float aDeltaTime);
  // The flight reached the racer it was thrown at: that racer is hit (once: the hit turns the
  // trigger off).
  void mHitTarget();
  void mHideHolder();
};

class clItem_04 : public clItemProjectile {
 public:
  bool mIsIdle() override { return pPrgCtrl == enPrgCtrl::Idle; }
  void mEventPlayerContact() override { mContact(enTarget::Enemy); }
  void mEventEnemyContact() override { mContact(enTarget::Player); }

 protected:
  void mSetUp() override;
  void onUpdate() override;
  virtual void mContact(enTarget aTarget);
};

class clItem_05 : public clItem_04 {
 protected:
  void mSetUp() override;
  void mContact(enTarget aTarget) override;
};

class clItem_06 : public clItemProjectile {
 public:
  void mEventPlayerContact() override { mContact(); }
  void mEventEnemyContact() override { mContact(); }

 protected:
  void mSetUp() override;
  void onUpdate() override;

 private:
  void mContact();
};
