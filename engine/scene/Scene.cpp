/*
 * Runs a scene's frames and decides when its objects, components and routines end. step() advances
 * the clock, walks the components through their hooks, resumes routines, renders, and then works
 * off the destruction queue. Destruction has two stages: the kill functions run hooks and clear
 * the life flag, while collect() releases memory once the frame's walks are over. That split keeps
 * the raw pointers in order_ and frameOrder_ readable in between. Routines are likewise only
 * marked as stopped first and erased later.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/ProcessState.h"

namespace engine {
namespace {
Scene* gCurrent = nullptr;  // kept across resets: each scene clears it as it goes
}

// The result is a live reference, so setting timeScale through it changes the current scene's own
// clock.
Time& time() {
  static Time spare;  // read and written when there is no scene
  Scene* s = Scene::current();
  return s ? s->time() : spare;
}
QUORVANE_PROCESS_STATE(spare) { time() = Time{}; }

Scene::Scene() { gCurrent = this; }

Scene::~Scene() {
  // Tear down like a frame end that destroys everything, so onDestroy hooks run.
  inFrame_ = true;
  // An onDestroy hook may create new roots, so the sweep repeats, at most eight times. Each pass
  // walks a copy because killing a root takes it out of roots_.
  for (int guard = 0; guard < 8 && !roots_.empty(); ++guard) {
    auto roots = roots_;
    for (SceneObject* r : roots) killObject(*r);
  }
  collect();
  inFrame_ = false;
  // Destroying an older scene must not unset a newer one that is current, hence the test.
  if (gCurrent == this) gCurrent = nullptr;
}

Scene* Scene::current() { return gCurrent; }
void Scene::makeCurrent() { gCurrent = this; }

SceneObject* Scene::createObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject* obj = objects_.back().get();
  // The object is listed as a root first, and setParent() takes it off that list again. Passing
  // false keeps the local pose, so the object is placed relative to its parent.
  roots_.push_back(obj);
  if (parent) obj->transform().setParent(parent, false);
  return obj;
}

size_t Scene::objectCount() const {
  size_t n = 0;
  for (auto& o : objects_)
    if (o->isAlive()) ++n;
  return n;
}

// --- destruction ---------------------------------------------------------------------------

void Scene::destroy(SceneObject* object, float delay) {
  if (!object || !object->isAlive()) return;
  if (delay <= 0) object->destroyRequested_ = true;
  // A time of -1 marks the entry as due at the next pass. Otherwise, with the clock at 10 and a
  // delay of 2, it falls due once scaled time reaches 12, so a paused clock holds it back.
  pending_.push_back({Ref<SceneObject>(object), {}, delay > 0 ? time_.time + delay : -1.0f});
}

void Scene::destroy(Component* component, float delay) {
  if (!component || !component->isAlive()) return;
  pending_.push_back({{}, Ref<Component>(component), delay > 0 ? time_.time + delay : -1.0f});
}

void Scene::destroyImmediate(SceneObject* object) {
  if (object && object->isAlive()) killObject(*object);
}

void Scene::destroyImmediate(Component* component) {
  if (component && component->isAlive()) killComponent(*component);
}

void Scene::processDestroys(bool everything) {
  // Hooks may queue more destructions: keep going until nothing due is left.
  for (int guard = 0; guard < 64; ++guard) {
    std::vector<PendingDestroy> due, later;
    for (auto& p : pending_) {
      bool isDue = everything || p.at < 0 || time_.time >= p.at;
      (isDue ? due : later).push_back(p);
    }
    // Entries not yet due go back before any hook runs, so a destroy() called from a hook lands in
    // pending_ and is seen by the next pass. A handle tests false once its target has died, which
    // makes queuing the same target twice harmless.
    pending_ = std::move(later);
    if (due.empty()) return;
    for (auto& p : due) {
      if (p.object) killObject(*p.object);
      if (p.component) killComponent(*p.component);
    }
  }
}

// Ends one component while its object lives on. destroying_ is set before the hooks, so a hook
// that destroys its own component again returns at once. onDisable runs only if the enabled state
// was on, and before onDestroy.
void Scene::killComponent(Component& c) {
  if (!c.isAlive() || c.destroying_) return;
  c.destroying_ = true;
  if (c.enabledHookOn_) {
    c.enabledHookOn_ = false;
    c.onDisable();
  }
  if (c.created_) c.onDestroy();
  stopRoutinesOf(c);
  c.life_->alive = false;
  auto& list = c.object_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &c) {
      // order_ and frameOrder_ still hold this address, and one of the component's own hooks may
      // be the caller, so ownership moves to deadComponents_ and the memory lasts until collect().
      deadComponents_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
  }
  needsCollect_ = true;
}

void Scene::killObject(SceneObject& object) {
  if (!object.isAlive()) return;
  object.destroyRequested_ = true;
  // Children first: a child's onDestroy may still look at its parent.
  std::vector<Ref<SceneObject>> kids;
  // Children and components are copied as handles: a killed child erases itself from children_,
  // and a hook may kill a sibling before its turn comes.
  for (Transform* t : object.transform().children()) kids.emplace_back(&t->object());
  for (auto& k : kids)
    if (k) killObject(*k);
  std::vector<Ref<Component>> comps;
  for (auto& c : object.components_) comps.emplace_back(c.get());
  for (auto& c : comps) {
    if (!c || c->destroying_) continue;
    // The same steps as killComponent(), except that the component stays in components_ and is
    // freed together with the object.
    c->destroying_ = true;
    if (c->enabledHookOn_) {
      c->enabledHookOn_ = false;
      c->onDisable();
    }
    if (c->created_) c->onDestroy();
    stopRoutinesOf(*c);
    c->life_->alive = false;
  }
  // Unhook from the living hierarchy; the dead subtree is freed together in collect().
  Transform& t = object.transform();
  if (Transform* p = t.parent()) {
    auto& siblings = p->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
    t.unhookFromParentCache();
  } else {
    object.setRootListed(false);
  }
  object.life_->alive = false;
  needsCollect_ = true;
}

void Scene::collect() {
  if (!needsCollect_) return;
  needsCollect_ = false;
  // The pointer lists are purged before anything is freed, because the tests read isAlive()
  // through those raw pointers.
  order_.erase(std::remove_if(order_.begin(), order_.end(), [](Component* c) { return !c->isAlive(); }),
               order_.end());
  frameOrder_.erase(
      std::remove_if(frameOrder_.begin(), frameOrder_.end(), [](Component* c) { return !c->isAlive(); }),
      frameOrder_.end());
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RoutineEntry& r) { return r.stopped || !r.owner; }),
                  routines_.end());
  deadComponents_.clear();
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<SceneObject>& o) { return !o->isAlive(); }),
                 objects_.end());
}

// --- finding -------------------------------------------------------------------------------

SceneObject* Scene::findRoot(std::string_view name) const {
  // Activity is not checked here, so an inactive root is returned too, unlike in find().
  for (SceneObject* r : roots_)
    if (r->isAlive() && r->name() == name) return r;
  return nullptr;
}

SceneObject* Scene::find(std::string_view path) const {
  if (path.empty()) return nullptr;
  SceneObject* found = nullptr;
  // For "/A/B", rest is "A/B", the root name is "A", and "B" is looked up below it. Several roots
  // may share a name, so a missing or inactive result moves on to the next one.
  if (path[0] == '/') {
    std::string_view rest = path.substr(1);
    size_t slash = rest.find('/');
    std::string_view rootName = rest.substr(0, slash);
    for (SceneObject* r : roots_) {
      if (!r->isAlive() || r->name() != rootName) continue;
      if (slash == std::string_view::npos) {
        found = r;
      } else if (Transform* t = r->transform().find(rest.substr(slash + 1))) {
        found = &t->object();
      }
      if (found && found->activeInHierarchy()) return found;
      found = nullptr;
    }
    return nullptr;
  }
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  // Without a leading slash, each object with the first name is tried in creation order, until one
  // leads to an active result.
  for (auto& o : objects_) {
    if (!o->isAlive() || o->name() != first) continue;
    SceneObject* candidate = o.get();
    if (slash != std::string_view::npos) {
      Transform* t = o->transform().find(path.substr(slash + 1));
      candidate = t ? &t->object() : nullptr;
    }
    if (candidate && candidate->activeInHierarchy()) return candidate;
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::findObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (o->isAlive() && o->compareTag(tag) && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// --- frame ---------------------------------------------------------------------------------

template <class Fn>
void Scene::forEachLive(Fn&& fn) {
  size_t n = order_.size();  // components added during the walk wait for the next frame
  // Walking by index matters: a hook that adds a component may reallocate order_, which would
  // invalidate iterators.
  for (size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    if (c->isAlive()) fn(*c);
  }
}

template <class Fn>
void Scene::forEachLiveWithFrameHooks(Fn&& fn) {
  size_t n = frameOrder_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = frameOrder_[i];
    if (c->isAlive()) fn(*c);
  }
}

void Scene::step(float unscaledDelta) {
  inFrame_ = true;
  Time& t = time_;
  // A negative delta counts as 0 and a long one is cut: 0.5 s with a maximum of 1/3 becomes 1/3,
  // and a timeScale of 0.5 then gives a deltaTime of 1/6. Unscaled time advances by the cut value
  // as well.
  float dt = std::min(std::max(unscaledDelta, 0.0f), t.maximumDeltaTime);
  t.frameCount += 1;
  t.unscaledDeltaTime = dt;
  t.deltaTime = dt * t.timeScale;
  t.unscaledTime += dt;
  t.time += t.deltaTime;

  for (auto& s : systems_) s.system->beginFrame(*this);
  // The update walks below require started_, so a component enabled after this walk has passed it
  // gets its first onUpdate in the next frame, after onStart.
  forEachLiveWithFrameHooks([](Component& c) {
    if (!c.started_ && c.isActiveAndEnabled()) {
      c.started_ = true;
      c.onStart();
    }
  });
  for (auto& s : systems_) s.system->beforeUpdate(*this);
  forEachLiveWithFrameHooks([](Component& c) {
    if (c.started_ && c.isActiveAndEnabled()) c.onUpdate();
  });
  runRoutines();
  forEachLiveWithFrameHooks([](Component& c) {
    if (c.started_ && c.isActiveAndEnabled()) c.onLateUpdate();
  });
  for (auto& s : systems_) s.system->render(*this);
  // Destruction follows rendering, so an object destroyed with no delay in onUpdate still takes
  // part in the later phases. endFrame comes before collect(), while dead objects are still in
  // memory.
  processDestroys(false);
  for (auto& s : systems_) s.system->endFrame(*this);
  collect();
  inFrame_ = false;
}

void Scene::runGuiHooks() {
  forEachLiveWithFrameHooks([](Component& c) {
    if (c.started_ && c.isActiveAndEnabled()) ComponentHooks::gui(c);
  });
}

void Scene::quit() {
  // This walks order_, so components without per-frame hooks are told as well. A frame in progress
  // still runs to its end.
  forEachLive([](Component& c) {
    if (c.created_) c.onQuit();
  });
  quitRequested_ = true;
}

// --- routines ------------------------------------------------------------------------------

RoutineId Scene::startRoutine(Component& owner, Routine routine) {
  // Ids count up from 1, so 0 can stand for a routine that was not started.
  if (!owner.isAlive() || !routine) return 0;
  RoutineId id = nextRoutine_++;
  Wait first = routine();  // the first step runs at once
  // The first step may finish the routine or kill its owner. The id returned then matches no
  // entry, and stopping it does nothing.
  if (first.kind == Wait::Kind::Done || !owner.isAlive()) return id;
  RoutineEntry entry{id, Ref<Component>(&owner), std::move(routine), first, 0, 0, false};
  scheduleRoutine(entry, first);
  routines_.push_back(std::move(entry));
  return id;
}

// Scaled and real waits are measured on different clocks: at scaled time 2.0, a wait of 0.5 s
// resumes in the first frame whose time is at least 2.5.
void Scene::scheduleRoutine(RoutineEntry& r, Wait w) {
  const Time& t = time_;
  r.wait = w;
  r.startedFrame = t.frameCount;
  if (w.kind == Wait::Kind::Seconds) r.resumeAt = t.time + w.seconds;
  if (w.kind == Wait::Kind::RealSeconds) r.resumeAt = t.unscaledTime + w.seconds;
}

void Scene::stopRoutine(RoutineId id) {
  // The entry is only marked, because runRoutines() may be in the middle of walking the list by
  // index.
  for (auto& r : routines_)
    if (r.id == id) r.stopped = true;
  needsCollect_ = true;
}

void Scene::stopRoutinesOf(const Component& owner) {
  for (auto& r : routines_)
    if (r.owner.rawPointer() == &owner) r.stopped = true;
  needsCollect_ = true;
}

void Scene::runRoutines() {
  const Time& t = time_;
  size_t n = routines_.size();
  bool anyStopped = false;  // only then has the list something to clean up
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& r = routines_[i];
    if (r.stopped) continue;
    // An inactive object ends its routines for good rather than pausing them. Disabling just the
    // component does not stop them here.
    if (!r.owner || !r.owner->object().activeInHierarchy()) {
      r.stopped = anyStopped = true;
      continue;
    }
    bool due = false;
    switch (r.wait.kind) {
      case Wait::Kind::NextFrame:
        // A routine started in onUpdate of frame 10 has startedFrame 10, so this frame's pass
        // skips it and frame 11 resumes it.
        due = r.startedFrame < t.frameCount;
        break;
      case Wait::Kind::Seconds:
        due = t.time >= r.resumeAt;
        break;
      case Wait::Kind::RealSeconds:
        due = t.unscaledTime >= r.resumeAt;
        break;
      case Wait::Kind::Done:
        r.stopped = anyStopped = true;
        break;
    }
    if (!due) continue;
    // The function is moved to a local so that it stays put while it runs, even if the list is
    // reallocated.
    Routine fn = std::move(r.fn);
    Wait w = fn();  // may start routines (reallocating the list) or stop this one
    // The reference r may dangle after the call, so the entry is looked up again. Its index still
    // holds, since entries are erased only in collect().
    RoutineEntry& again = routines_[i];
    if (again.stopped) {
      anyStopped = true;
      continue;
    }
    again.fn = std::move(fn);
    if (w.kind == Wait::Kind::Done) {
      again.stopped = anyStopped = true;
    } else {
      scheduleRoutine(again, w);
    }
  }
  if (anyStopped) needsCollect_ = true;
}

// --- shorthands ----------------------------------------------------------------------------

SceneObject* findObject(std::string_view path) {
  return Scene::current() ? Scene::current()->find(path) : nullptr;
}
// Goes to the object's own scene, which need not be the current one.
void destroy(SceneObject* object, float delay) {
  if (object) object->scene().destroy(object, delay);
}
void destroy(Component* component, float delay) {
  if (component) component->object().scene().destroy(component, delay);
}
void destroyImmediate(SceneObject* object) {
  if (object) object->scene().destroyImmediate(object);
}

}  // namespace engine
