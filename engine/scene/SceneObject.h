#pragma once
// An object in the scene: name, tag, layer, active flag, transform and components.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  // Sets the layer of this object and all its descendants.
  void setLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  // Active here and in every parent. Kept between changes: the frame loop asks it for every
  // component in every phase, and the pools hold many hidden objects.
  bool activeInHierarchy() const;
  void setActive(bool active);
  // Anything that changes an active flag or a parent calls this, so the kept answers are asked anew.
  static void hierarchyChanged() { ++hierarchyEpoch_; }

  // --- components ------------------------------------------------------------------------
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  // Takes ownership; runs the creation hook at once when the object is active.
  Component* attach(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // This object first, then its descendants depth-first; inactive ones only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* getComponentInParent() const;

  // Calls, on every component of this object, the handler registered for this message name.
  // A handler may take one argument (given here, or default-made when absent). A miss is silent.
  // Inactive objects receive nothing. Returns whether any handler ran.
  bool sendMessage(std::string_view message, const std::any& argument = {});

  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  friend struct TemplateBuild;
  void setRootListed(bool listed);
  int rootIndex() const;
  // Runs enable/disable hooks when this subtree's activity changed from wasActive.
  void hierarchyActivityChanged(bool wasActive);
  void activateTree(bool active);
  void activateComponent(Component& c);
  void deactivateComponent(Component& c);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  mutable bool activeKept_ = false;  // activeInHierarchy as of activeEpoch_
  mutable uint64_t activeEpoch_ = 0;
  inline static uint64_t hierarchyEpoch_ = 1;  // kept across resets: only grows, as the stamps do
  bool constructing_ = false;                  // a template is still building it: no hooks yet
  bool destroyRequested_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::getComponent() const {
  for (auto& c : components_)
    if (c->isAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (c->isAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->object().getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : getComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children())
    for (T* t : child->object().getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->object().getComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return object_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
  return object_->getComponentInParent<T>();
}

}  // namespace engine
