#pragma once
// The base of every object the race engine places on the course from the level definitions
// (platforms, props, items, hazards, checkpoints, waypoints) and of the rival: identity (element
// type and asset ID), the level's behaviour value, the cached transform, an optional holder for
// attached particle effects, the placement entry points the asset manager calls on a pooled
// object for a new race, and spawning and removing particle effects.
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Collider;
}

class clMonoBase : public engine::Component {
 public:
  enum enBehavior {
    Null = 0,
    A = 1,
    B = 2,
    C = 3,
    D = 4,
    E = 5,
    F = 6,
    G = 7,
    H = 8,
    I = 9,
    J = 10,
    K = 11,
    L = 12,
    M = 13,
    N = 14,
    O = 15,
    P = 16,
    Q = 17,
    R = 18,
    S = 19,
    T = 20,
    U = 21,
    V = 22,
    X = 23,
    Y = 24,
    Z = 25
  };
  enum class enColors { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q };
  enum class enMoveType { Null = 0, Linear = 1, PingPong = 2, Step = 3, PingPongBounce = 4, Strike = 5 };
  enum class enDirection { Null = 0, CW, CCW, Forward, Backward, Up, Down, Left, Right, Idle };
  enum class enMorphCtrl { Null = 0, Expand = 1, Idle = 2, Contract = 3 };
  enum class enMorphSide { Null = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
  enum class enSpeedType { Null = 0, Up = 1, Down = 2 };
  enum class enModeCtrl { Null = 0, Idle = 1, Process = 2 };

 protected:
  bool pEnabled = false;  // takes part in the race: set at the end of placement
  bool pWarmUp = false;
  int pIndex = 0;
  engine::Transform* pTransform = nullptr;

 public:
  int pID = 0;                                // asset ID within its element type
  int pType = 0;                              // element type (1 platform, 2 item, 4 hazard, 6 prop)
  engine::Ref<engine::Transform> pParticles;  // holder of "local" effects (template)
  enBehavior pBehavior = Null;

  // A behaviour value from level data as the enumeration: values outside it become the nearest end.
  static enBehavior mToBehavior(int aValue) {
    return aValue <= Null ? Null : aValue >= Z ? Z : enBehavior(aValue);
  }

  // Set once the loader's title sequence has finished: mWarmUp does nothing from then on.
  static bool pWarmUpDone;

  // --- placement (the asset manager calls one of these on a pooled object) ---------------------
  virtual void mDefaults(int aType, int aID);
  virtual void mDefaults(int aType, int aID, engine::Vector3 aPosition);
  virtual void mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Quaternion aRotation);
  // The race engine's placement of every level element: Euler angles in degrees.
  virtual void mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                         int aBehavior);
  virtual void mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                         int aMoveCtrl, int aRotateCtrl, int aScaleCtrl, int aJumpCtrl);
  virtual void mReset();
  virtual void mTriggerEnter(engine::Collider& aOther);

  void mEnabled(bool aEnabled) { pEnabled = aEnabled; }
  bool mIsEnabled() const { return pEnabled; }

 protected:
  void onCreate() override;  // caches pTransform; overrides call this first

  void mWarmUp();
  // Spawns "Particles/PAR_" + aParticle named aParticle: into the playfield's particle folder at
  // the world pose (aLocal false), or under pParticles at the local pose (aLocal true).
  void mFireParticle(const std::string& aParticle, engine::Vector3 aPosition, engine::Quaternion aRotation,
                     bool aLocal);
  void mFireParticle(const std::string& aParticle, engine::Vector3 aPosition, bool aLocal);
  // Removes the attached effects of that name: at once, or by letting them run out.
  void mKillParticle(const std::string& aParticle, bool aImmediately);
  void mKillAllParticles(bool aImmediately);
  // Sets the world position and the rotation of the Euler angles aRotation.
  void mPlace(engine::Vector3 aPosition, engine::Vector3 aRotation);

 private:
  void mKillAttached(engine::Transform& aChild, bool aImmediately);
  void mSpawnParticle(const std::string& aParticle, engine::Vector3 aPosition,
                      const engine::Quaternion* aRotation, bool aLocal);
};

// The thin placed pieces: placement only.
class clPlatform : public clMonoBase {
 public:
  using clMonoBase::mDefaults;
  void mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                 int aBehavior) override;
};

class clProp : public clMonoBase {
 public:
  using clMonoBase::mDefaults;
  void mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                 int aBehavior) override;
};

class clWaypoint : public clMonoBase {};

class clWaypoint_00 : public clWaypoint {
 public:
  using clMonoBase::mDefaults;
  void mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                 int aBehavior) override;
};

class clCheckpoint : public clMonoBase {
 public:
  enum class enNodeAxis { Null = 0, Z = 1, X = 2, ZX = 3 };
  int pNodeID = 0;
  enNodeAxis pNodeAxis = enNodeAxis::Null;
};

class clCheckpoint_00 : public clCheckpoint {
 public:
  using clMonoBase::mDefaults;
  void mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                 int aBehavior) override;
};
