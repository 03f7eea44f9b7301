/*
 * Decides when component hooks run as objects are switched on and off, and delivers named
 * messages. A change of active flag or parent raises a shared epoch, which makes the kept activity
 * answers stale; the answers before and after are then compared, and a difference walks the
 * subtree running enable or disable hooks. Attaching to an active object enters the same
 * activation path for one component.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

// Destruction of the hierarchy is the scene's job; by now every related object is dead too.
SceneObject::~SceneObject() = default;

// The object's epoch starts at 0 and the shared one at 1, so the first call computes. Later calls
// climb the parents again only after the shared epoch has moved.
bool SceneObject::activeInHierarchy() const {
  if (activeEpoch_ == hierarchyEpoch_) return activeKept_;
  bool active = true;
  for (const Transform* t = &transform_; t && active; t = t->parent())
    if (!t->object().activeSelf_) active = false;
  activeKept_ = active;
  activeEpoch_ = hierarchyEpoch_;
  return active;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active || !isAlive()) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  // Must come before the comparison, or the kept answer would hide the change. Under an inactive
  // parent both answers are false, so the flag changes but no hook runs.
  hierarchyChanged();
  hierarchyActivityChanged(was);
}

void SceneObject::setLayerRecursively(int layer) {
  layer_ = layer;
  for (Transform* c : transform_.children()) c->object().setLayerRecursively(layer);
}

void SceneObject::hierarchyActivityChanged(bool wasActive) {
  bool now = activeInHierarchy();
  if (now != wasActive) activateTree(now);
}

void SceneObject::activateTree(bool active) {
  if (!isAlive()) return;
  // Snapshots: hooks may add components or children, which handle themselves.
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& c : comps) {
    if (!c) continue;
    if (active) {
      activateComponent(*c);
    } else {
      deactivateComponent(*c);
    }
  }
  // Taken after the component hooks, so children they added are included; enabledHookOn_ keeps
  // onEnable from running twice for those.
  std::vector<Ref<SceneObject>> kids;
  for (Transform* t : transform_.children()) kids.emplace_back(&t->object());
  // Children switched off on their own were not active before and do not become active now.
  for (auto& k : kids)
    if (k && k->activeSelf_ && k->activeInHierarchy() == active) k->activateTree(active);
}

void SceneObject::activateComponent(Component& c) {
  if (constructing_ || c.destroying_ || !c.isAlive()) return;
  // onCreate runs once, even for a disabled component. The flag is set before the hook so that
  // re-entry cannot repeat it.
  if (!c.created_) {
    c.created_ = true;
    c.onCreate();
  }
  // Asked afresh because onCreate may have destroyed or disabled the component, or hidden the
  // object.
  if (c.isAlive() && c.enabled_ && !c.enabledHookOn_ && activeInHierarchy()) {
    c.enabledHookOn_ = true;
    c.onEnable();
  }
}

void SceneObject::deactivateComponent(Component& c) {
  if (c.enabledHookOn_) {
    c.enabledHookOn_ = false;
    c.onDisable();
  }
  scene_->stopRoutinesOf(c);
}

Component* SceneObject::attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->object_ = this;
  components_.push_back(std::move(component));
  scene_->registerComponent(*raw);
  if (!constructing_ && activeInHierarchy()) activateComponent(*raw);
  return raw;
}

bool SceneObject::sendMessage(std::string_view message, const std::any& argument) {
  if (!isAlive() || !activeInHierarchy()) return false;
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.emplace_back(c.get());
  Ref<SceneObject> self(this);
  bool any = false;
  for (auto& c : comps) {
    if (!self) break;  // a handler destroyed this object at once: stop delivering
    if (!c) continue;
    const ComponentType* type = c->componentType();
    if (!type) continue;
    if (const MessageHandler* h = type->findMessage(message)) {
      (*h)(*c, argument);
      any = true;
    }
  }
  return any;
}

// Calling this twice with the same value changes nothing; a newly listed object goes last among
// the roots.
void SceneObject::setRootListed(bool listed) {
  auto& roots = scene_->roots_;
  auto it = std::find(roots.begin(), roots.end(), this);
  if (listed && it == roots.end()) roots.push_back(this);
  if (!listed && it != roots.end()) roots.erase(it);
}

int SceneObject::rootIndex() const {
  auto& roots = scene_->roots_;
  return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

}  // namespace engine
