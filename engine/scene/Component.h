#pragma once
// Behaviour attached to a scene object. The frame loop calls the hooks below on active objects
// and enabled components, in creation order within each phase:
//   onCreate   when the object is created or first activated (before instantiate returns)
//   onEnable   after onCreate and whenever the component becomes active and enabled again
//   onStart    once, at the start of the first frame the component is active and enabled
//   onTriggerEnter / onTriggerExit  contacts found since the last frame, before onUpdate
//   onUpdate, then routines, then onLateUpdate
//   onGui      during the overlay pass, for the debug GUI
//   onDisable  when it stops being active and enabled
//   onDestroy  when it is destroyed (only if onCreate ran)
//   onQuit     when the application quits
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct ComponentType;

class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool compareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

  // Routines owned by this component: stopped when it is destroyed or its object deactivated.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // The registered type of this component (name, fields, messages), or null if unregistered.
  const ComponentType* componentType() const;

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onGui() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onQuit() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}

  // For types that override none of onStart, onUpdate, onLateUpdate and onGui (renderers,
  // colliders): the frame loop's per-frame phases then pass them by. Call it in the constructor.
  void skipFrameHooks() { frameHooks_ = false; }

 private:
  friend class SceneObject;
  friend class Scene;
  friend class ComponentHooks;
  friend struct TemplateBuild;
  SceneObject* object_ = nullptr;
  mutable const ComponentType* type_ = nullptr;
  mutable bool typeLooked_ = false;
  bool enabled_ = true;
  bool created_ = false;        // onCreate has run
  bool started_ = false;        // onStart has run
  bool enabledHookOn_ = false;  // onEnable ran without a matching onDisable
  bool destroying_ = false;
  bool frameHooks_ = true;  // visited by the per-frame phases
};

// Lets engine systems (physics contacts, the overlay pass) call hooks they deliver.
class ComponentHooks {
 public:
  static void triggerEnter(Component& c, Collider& other) { c.onTriggerEnter(other); }
  static void triggerExit(Component& c, Collider& other) { c.onTriggerExit(other); }
  static void gui(Component& c) { c.onGui(); }
};

}  // namespace engine

// Component's template members are defined in SceneObject.h, which includes this file.
