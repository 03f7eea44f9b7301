/*
 * Recycles particle effects by moving them between two lists, playing and parked. mFire finds or
 * makes the pool, takes a parked effect of the wanted name or instantiates one, sets its pose,
 * restarts it and lists it as playing. onLateUpdate later picks out the finished ones and parks
 * them under the pool's object, ready for the next call. The lookup goes by object name, so a
 * pooled effect must keep the name that mMake gave it.
 */
#include "src/objects/clParticlePool.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clPlayfield.h"
#include "src/util/clAutoDestructParticleSystem.h"

namespace {
void place(engine::Transform& aT, engine::Vector3 aPosition, const engine::Quaternion* aRotation,
           bool aLocal) {
  if (aLocal) {
    aT.setLocalPosition(aPosition);
    if (aRotation) aT.setLocalRotation(*aRotation);
  } else {
    aT.setPosition(aPosition);
    if (aRotation) aT.setRotation(*aRotation);
  }
}

// Effects can be destroyed from outside, for example by clMonoBase's kill methods, so a list may
// hold empty references or objects still waiting for removal. destroyRequested catches the second
// kind, which are not null yet.
void dropGone(std::vector<engine::Ref<engine::SceneObject>>& aList) {
  aList.erase(
      std::remove_if(aList.begin(), aList.end(),
                     [](const engine::Ref<engine::SceneObject>& o) { return !o || o->destroyRequested(); }),
      aList.end());
}
}  // namespace

clParticlePool* clParticlePool::mGet() {
  clPlayfield* playfield = clGameRefs::pPlayfield.get();
  if (!playfield) return nullptr;
  if (engine::Transform* t = playfield->transform().find(cOBJECT_NAME))
    if (clParticlePool* pool = t->object().getComponent<clParticlePool>()) return pool;
  engine::SceneObject* o = playfield->object().scene().createObject(cOBJECT_NAME, &playfield->transform());
  return o ? o->addComponent<clParticlePool>() : nullptr;
}

engine::SceneObject* clParticlePool::mFire(const std::string& aName, engine::Transform* aParent,
                                           engine::Vector3 aPosition, const engine::Quaternion* aRotation,
                                           bool aLocal) {
  // The template is checked first, so an unknown name does not bring a pool into being.
  if (aName.empty() || !engine::loadTemplate(clGameDefs::cPARTICLE_PREFIX + aName)) return nullptr;
  clParticlePool* pool = mGet();
  if (!pool) {
    engine::Ref<engine::SceneObject> fx = engine::instantiate(clGameDefs::cPARTICLE_PREFIX + aName, aParent);
    if (!fx) return nullptr;
    fx->setName(aName);
    place(fx->transform(), aPosition, aRotation, aLocal);
    return fx.get();
  }
  engine::SceneObject* fx = pool->mTake(aName, aParent);
  if (!fx) return nullptr;
  // The pose is set before the restart, so the new run begins at the new place and not where the
  // effect was last used.
  place(fx->transform(), aPosition, aRotation, aLocal);
  mRestart(*fx);
  pool->pPlaying.emplace_back(fx);
  return fx;
}

engine::SceneObject* clParticlePool::mTake(const std::string& aName, engine::Transform* aParent) {
  dropGone(pParked);
  for (size_t i = 0; i < pParked.size(); ++i) {
    engine::SceneObject* o = pParked[i].get();
    if (o->name() != aName) continue;
    pParked.erase(pParked.begin() + std::ptrdiff_t(i));
    o->transform().setParent(aParent, false);
    o->setActive(true);
    return o;
  }
  return mMake(aName, aParent);
}

engine::SceneObject* clParticlePool::mMake(const std::string& aName, engine::Transform* aParent) {
  engine::Ref<engine::SceneObject> fx = engine::instantiate(clGameDefs::cPARTICLE_PREFIX + aName, aParent);
  if (!fx) return nullptr;
  fx->setName(aName);
  // The pool hides a finished effect instead of letting it destroy itself.
  for (clAutoDestructParticleSystem* a : fx->getComponentsInChildren<clAutoDestructParticleSystem>(true))
    a->autoDestruct = false;
  return fx.get();
}

// Playing effects count too: with aCount 3, one playing and one parked, a single new one is made.
void clParticlePool::mWarm(const std::string& aName, int aCount) {
  for (int have = mCount(aName); have < aCount; ++have) {
    engine::SceneObject* fx = mMake(aName, &transform());
    if (!fx) return;
    mPark(*fx);
  }
}

int clParticlePool::mCount(const std::string& aName) const {
  int n = 0;
  for (const auto* list : {&pPlaying, &pParked})
    for (const engine::Ref<engine::SceneObject>& o : *list)
      if (o && !o->destroyRequested() && o->name() == aName) ++n;
  return n;
}

int clParticlePool::mPlayingCount() const {
  return int(std::count_if(pPlaying.begin(), pPlaying.end(), [](const engine::Ref<engine::SceneObject>& o) {
    return o && !o->destroyRequested();
  }));
}

void clParticlePool::mPark(engine::SceneObject& aEffect) {
  for (engine::ParticleSystem* ps : aEffect.getComponentsInChildren<engine::ParticleSystem>(true))
    ps->stop(true);
  aEffect.setActive(false);
  // Takes the effect out of the playfield's particle folder, whose contents a reset destroys.
  aEffect.transform().setParent(&transform(), false);
  pParked.emplace_back(&aEffect);
}

void clParticlePool::mParkAll() {
  dropGone(pPlaying);
  std::vector<engine::Ref<engine::SceneObject>> playing;
  // Empties pPlaying in one go; mPark only adds to pParked, so without this the parked effects
  // would stay listed as playing.
  playing.swap(pPlaying);
  for (engine::Ref<engine::SceneObject>& o : playing) mPark(*o);
}

// An effect has ended when each of its self-timed systems says so, or, without any, when no
// particle is left.
bool clParticlePool::mFinished(const engine::SceneObject& aEffect) {
  // Stays false when no self-timed system holds particle data, and then isAlive decides. With two
  // timed entries, one dead and one not, the effect still counts as running.
  bool timed = false;
  for (clAutoDestructParticleSystem* a : aEffect.getComponentsInChildren<clAutoDestructParticleSystem>(true))
    for (const clParticleData& p : a->particles) {
      timed = true;
      if (!p.IsDead()) return false;
    }
  if (timed) return true;
  for (engine::ParticleSystem* ps : aEffect.getComponentsInChildren<engine::ParticleSystem>(true))
    if (ps->isAlive()) return false;
  return true;
}

void clParticlePool::mRestart(engine::SceneObject& aEffect) {
  for (engine::ParticleSystem* ps : aEffect.getComponentsInChildren<engine::ParticleSystem>(true)) {
    ps->stop(true);
    ps->emission.enabled = true;  // an ended self-timed system switched its emission off
    if (ps->playOnAwake) ps->play();
  }
  // An entry left dead by the last run would let mFinished park the effect again at the next late
  // update, so each one is initialised anew.
  for (clAutoDestructParticleSystem* a : aEffect.getComponentsInChildren<clAutoDestructParticleSystem>(true))
    for (clParticleData& p : a->particles) p.Init();
}

void clParticlePool::onLateUpdate() {
  dropGone(pPlaying);
  // i advances only when an effect stays; after an erase the next one has moved into the same
  // slot.
  for (size_t i = 0; i < pPlaying.size();) {
    engine::SceneObject& o = *pPlaying[i];
    // An effect hidden with its holder (an item taken off the course) waits for the reset.
    if (!o.activeInHierarchy() || !mFinished(o)) {
      ++i;
      continue;
    }
    pPlaying.erase(pPlaying.begin() + std::ptrdiff_t(i));
    mPark(o);
  }
}
