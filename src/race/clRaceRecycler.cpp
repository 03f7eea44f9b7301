/*
 * Hands out scene objects by template path and takes them back, so that a later request gets a
 * hidden object instead of building one. An object made while a recycler exists is recorded as
 * built; retiring it flags its entry as waiting, and the next request for the same path restores
 * the record, activates the object and recycles its components. The static calls share the entries
 * of the one registered component and fall back to plain instantiating and destroying without it.
 */
#include "src/race/clRaceRecycler.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"

namespace {
engine::Ref<clRaceRecycler>& current() {
  static engine::Ref<clRaceRecycler> r;  // kept across resets: a weak handle
  return r;
}

void collect(engine::Transform& aT, std::vector<engine::Transform*>& aOut) {
  aOut.push_back(&aT);
  for (engine::Transform* c : aT.children()) collect(*c, aOut);
}
}  // namespace

clRaceRecycler* clRaceRecycler::mCurrent() { return current().get(); }

void clRaceRecycler::onCreate() { current() = this; }

void clRaceRecycler::onDestroy() {
  // The check matters when a newer recycler has registered first: the old one's end must not clear
  // the newer handle.
  if (current().get() == this) current() = {};
}

int clRaceRecycler::mKeptCount() const {
  // An entry whose object has been destroyed stays in the list, so the flag alone would count too
  // many.
  return int(
      std::count_if(pKept.begin(), pKept.end(), [](const stKept& k) { return k.pWaiting && k.pObject; }));
}

// Compares through the weak handle, so the entry of a destroyed object does not match a new object
// at the same address.
clRaceRecycler::stKept* clRaceRecycler::mFind(const engine::SceneObject& aObject) {
  for (stKept& k : pKept)
    if (k.pObject.get() == &aObject) return &k;
  return nullptr;
}

engine::Ref<engine::SceneObject> clRaceRecycler::mTake(const std::string& aPath, engine::Transform* aParent,
                                                       bool* aReused) {
  if (aReused) *aReused = false;
  clRaceRecycler* self = mCurrent();
  if (self) {
    for (stKept& k : self->pKept) {
      if (!k.pWaiting || k.pPath != aPath || !k.pObject) continue;
      k.pWaiting = false;
      if (aReused) *aReused = true;
      engine::SceneObject& o = *k.pObject;
      o.transform().setParent(aParent, false);
      // Restoring comes before mRecycle, so each component starts afresh from the template's state
      // and not from the last race's.
      mRestore(k);
      // Needed even after mRestore, which sets the root's recorded flag: a template whose root is
      // built inactive would otherwise come back hidden.
      o.setActive(true);
      // The transforms are listed before the first mRecycle runs, so a component that changes the
      // hierarchy does not disturb the walk. Inactive children are included.
      for (engine::Transform* t : [&] {
             std::vector<engine::Transform*> all;
             collect(o.transform(), all);
             return all;
           }())
        for (const auto& c : t->object().components())
          if (auto* r = dynamic_cast<clRecyclable*>(c.get())) r->mRecycle();
      return k.pObject;
    }
  }
  engine::Ref<engine::SceneObject> o = engine::instantiate(aPath, aParent);
  if (o && self) {
    self->pKept.push_back({});
    // Taken after push_back, which can move the entries: a pointer from mFind must not be held
    // across an mTake. The new entry is not waiting, as its object is in use.
    stKept& k = self->pKept.back();
    k.pPath = aPath;
    k.pObject = o;
    mRecord(k);
  }
  return o;
}

void clRaceRecycler::mRetire(engine::SceneObject& aObject) {
  clRaceRecycler* self = mCurrent();
  stKept* k = self ? self->mFind(aObject) : nullptr;
  if (!k) {
    engine::destroy(&aObject);
    return;
  }
  aObject.setActive(false);
  aObject.transform().setParent(&self->transform(), false);
  // Until this is set mTake passes the entry over, even if its path matches.
  k->pWaiting = true;
}

// What the template built, before the first frame changes anything.
void clRaceRecycler::mRecord(stKept& aKept) {
  std::vector<engine::Transform*> all;
  collect(aKept.pObject->transform(), all);
  for (engine::Transform* t : all) {
    aKept.pParts.push_back(
        {t, t->localPosition(), t->localScale(), t->localRotation(), t->object().activeSelf()});
    for (const auto& c : t->object().components()) {
      aKept.pComponents.push_back({c.get(), c->enabled()});
      if (auto* s = dynamic_cast<engine::SpriteRenderer*>(c.get())) aKept.pLooks.push_back({s, s->color, {}});
      if (auto* m = dynamic_cast<engine::TextMesh*>(c.get())) aKept.pLooks.push_back({m, m->color, m->text});
    }
  }
}

void clRaceRecycler::mRestore(stKept& aKept) {
  for (const stPart& p : aKept.pParts) {
    engine::Transform* t = p.pTransform.get();
    // A part destroyed during a race is skipped, not rebuilt.
    if (!t) continue;
    if (t != &aKept.pObject->transform()) t->setLocalPosition(p.pPosition);
    t->setLocalRotation(p.pRotation);
    t->setLocalScale(p.pScale);
    if (t->object().activeSelf() != p.pActive) t->object().setActive(p.pActive);
  }
  for (const stComponent& c : aKept.pComponents)
    if (engine::Component* comp = c.pComponent.get(); comp && comp->enabled() != c.pEnabled)
      comp->setEnabled(c.pEnabled);
  for (const stLook& l : aKept.pLooks) {
    if (auto* s = dynamic_cast<engine::SpriteRenderer*>(l.pRenderer.get())) s->color = l.pColor;
    if (auto* m = dynamic_cast<engine::TextMesh*>(l.pRenderer.get())) {
      m->color = l.pColor;
      m->text = l.pText;
    }
  }
}
