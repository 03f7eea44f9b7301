/*
 * Gives course objects their shared placement, warm-up and particle handling. Both mFireParticle
 * forms lead to mSpawnParticle, which picks the parent and the space and leaves the rest to
 * clParticlePool. The kill methods work only on effects attached under pParticles, not on those
 * fired into the playfield's folder. The placed pieces at the end share one helper for identity
 * and pose.
 */
#include "src/objects/clMonoBase.h"

#include "engine/resources/Template.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clPlayfield.h"
#include "src/objects/clParticlePool.h"
#include "src/util/clAutoDestructParticleSystem.h"

bool clMonoBase::pWarmUpDone = false;
QUORVANE_PROCESS_STATE(pWarmUpDone) { clMonoBase::pWarmUpDone = false; }

void clMonoBase::onCreate() { pTransform = &transform(); }

// The placement overloads do nothing here, so a kind overrides only the form it supports, and a
// call to another form leaves the object unchanged.
void clMonoBase::mDefaults(int, int) {}
void clMonoBase::mDefaults(int, int, engine::Vector3) {}
void clMonoBase::mDefaults(int, int, engine::Vector3, engine::Quaternion) {}
void clMonoBase::mDefaults(int, int, engine::Vector3, engine::Vector3, int) {}
void clMonoBase::mDefaults(int, int, engine::Vector3, engine::Vector3, int, int, int, int) {}
void clMonoBase::mReset() {}
void clMonoBase::mTriggerEnter(engine::Collider&) {}

// Hides the object the first time only: pWarmUp remembers that it was done, so a later call cannot
// hide an object that has since been shown.
void clMonoBase::mWarmUp() {
  if (pWarmUpDone || pWarmUp) return;
  pWarmUp = true;
  object().setActive(false);
}

void clMonoBase::mPlace(engine::Vector3 aPosition, engine::Vector3 aRotation) {
  transform().setPosition(aPosition);
  transform().setRotation(engine::Quaternion::euler(aRotation));
}

void clMonoBase::mFireParticle(const std::string& aParticle, engine::Vector3 aPosition,
                               engine::Quaternion aRotation, bool aLocal) {
  mSpawnParticle(aParticle, aPosition, &aRotation, aLocal);
}

void clMonoBase::mFireParticle(const std::string& aParticle, engine::Vector3 aPosition, bool aLocal) {
  mSpawnParticle(aParticle, aPosition, nullptr, aLocal);
}

void clMonoBase::mSpawnParticle(const std::string& aParticle, engine::Vector3 aPosition,
                                const engine::Quaternion* aRotation, bool aLocal) {
  if (aParticle.empty()) return;
  // World effects go to the playfield's folder, or to the scene root without a playfield. A local
  // effect on an object without a holder also goes to the root, where its position is taken as a
  // world position.
  if (!aLocal) {
    engine::Transform* folder =
        clGameRefs::pPlayfield ? clGameRefs::pPlayfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE)
                               : nullptr;
    clParticlePool::mFire(aParticle, folder, aPosition, aRotation, false);
  } else if (pParticles) {
    clParticlePool::mFire(aParticle, pParticles.get(), aPosition, aRotation, true);
  } else {
    clParticlePool::mFire(aParticle, nullptr, aPosition, aRotation, false);
  }
}

void clMonoBase::mKillAttached(engine::Transform& aChild, bool aImmediately) {
  engine::SceneObject& o = aChild.object();
  if (aImmediately) {
    engine::destroy(&o);
    return;
  }
  // An effect with the self-destruct component is told to end its loop and goes when it has run
  // out. A child without it is destroyed at once, even when aImmediately is false.
  if (auto* auto_ = o.getComponent<clAutoDestructParticleSystem>())
    auto_->KillLoop();
  else
    engine::destroy(&o);
}

void clMonoBase::mKillParticle(const std::string& aParticle, bool aImmediately) {
  if (!pParticles) return;
  // The loop runs over a local list, so destroying a child does not disturb the iteration.
  std::vector<engine::Transform*> children = pParticles->children();
  for (engine::Transform* c : children)
    if (c->object().name() == aParticle) mKillAttached(*c, aImmediately);
}

void clMonoBase::mKillAllParticles(bool aImmediately) {
  if (!pParticles) return;
  std::vector<engine::Transform*> children = pParticles->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) mKillAttached(**it, aImmediately);
}

// --- placed pieces ------------------------------------------------------------------------------

namespace {
// A free function cannot reach the protected pEnabled, so the callers that need it set it
// themselves once this returns.
void place(clMonoBase& piece, int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
           int aBehavior) {
  piece.pID = aID;
  piece.pType = aType;
  piece.pBehavior = clMonoBase::mToBehavior(aBehavior);
  piece.transform().setPosition(aPosition);
  piece.transform().setRotation(engine::Quaternion::euler(aRotation));
}
}  // namespace

void clPlatform::mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                           int aBehavior) {
  place(*this, aType, aID, aPosition, aRotation, aBehavior);
}

void clProp::mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                       int aBehavior) {
  place(*this, aType, aID, aPosition, aRotation, aBehavior);
  pEnabled = true;
}

void clWaypoint_00::mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                              int aBehavior) {
  place(*this, aType, aID, aPosition, aRotation, aBehavior);
  pEnabled = true;
}

void clCheckpoint_00::mDefaults(int aType, int aID, engine::Vector3 aPosition, engine::Vector3 aRotation,
                                int aBehavior) {
  place(*this, aType, aID, aPosition, aRotation, aBehavior);
  pEnabled = true;
}
