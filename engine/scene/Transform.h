#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// World position, rotation and scale are kept once computed, until the transform or one above
// it changes (a change marks the transforms below it; they are worked out again when next read).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : object_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *object_; }
  const std::shared_ptr<LifeToken>& lifeToken() const;

  // --- hierarchy -------------------------------------------------------------------------
  Transform* parent() const { return parent_; }
  Transform* root();
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const;
  // Moves this transform under newParent (nullptr: to the scene root). With keepWorldPose the
  // world position, rotation and scale stay as they were; otherwise the local values do.
  void setParent(Transform* newParent, bool keepWorldPose = true);
  // Child by path of names ("Body/Head"), searching direct children at each step.
  Transform* find(std::string_view path) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  bool isChildOf(const Transform* ancestor) const;  // true for itself too
  void detachChildren();

  // --- local pose ------------------------------------------------------------------------
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vector3 p) {
    localPosition_ = p;
    touch();
  }
  void setLocalRotation(Quaternion q) {
    localRotation_ = q;
    touch();
  }
  void setLocalScale(Vector3 s) {
    localScale_ = s;
    touch();
  }
  void setLocalEulerAngles(Vector3 e) {
    localRotation_ = Quaternion::euler(e);
    touch();
  }

  // --- world pose ------------------------------------------------------------------------
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  Vector3 lossyScale() const;  // world scale, ignoring any shear from rotated parents
  void setPosition(Vector3 p);
  void setRotation(Quaternion q);
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  // --- movement --------------------------------------------------------------------------
  // Self space moves along this transform's axes (rotation * v), world space along the world's.
  void translate(Vector3 v, Space space = Space::Self);
  void rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void rotateAround(Vector3 point, Vector3 axis, float degrees);
  void lookAt(Vector3 target, Vector3 worldUp = Vector3::up());

  // --- conversions -----------------------------------------------------------------------
  Vector3 transformPoint(Vector3 local) const;
  Vector3 inverseTransformPoint(Vector3 world) const;
  Vector3 transformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 inverseTransformDirection(Vector3 world) const { return Quaternion::inverse(rotation()) * world; }
  Vector3 transformVector(Vector3 local) const;  // rotation and scale, no translation

  // --- change stamps ---------------------------------------------------------------------
  // One counter for all transforms rises at every change of a local pose or parent, and the
  // changed transform keeps the new value. A world pose read when the counter stood at N may
  // have moved only if some transform up the parent chain has a stamp above N (physics uses
  // this to skip colliders that stood still).
  uint64_t changeStamp() const { return stamp_; }
  static uint64_t currentStamp() { return stampCounter(); }

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* object_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::one();
  static uint64_t& stampCounter() {
    static uint64_t counter = 0;  // kept across resets: a stamp is never reused, or a cache would trust it
    return counter;
  }
  void touch() {
    stamp_ = ++stampCounter();
    if (!worldStale_) markWorldStale();
  }
  // Marks this transform's world values and those of every transform below it as stale. A stale
  // transform's children are all stale too, so a transform found stale ends the walk.
  void markWorldStale();
  // Brings the kept world values up to date (the parents' first).
  void updateWorld() const;
  // Taken out of its parent's children (destroyed): its parent's changes no longer reach it, so
  // it keeps nothing and computes its world values on every call.
  void unhookFromParentCache() { keepsWorld_ = false; }
  uint64_t stamp_ = ++stampCounter();
  mutable Vector3 worldPosition_{}, worldScale_ = Vector3::one();
  mutable Quaternion worldRotation_{};
  mutable bool worldStale_ = true;
  bool keepsWorld_ = true;
};

}  // namespace engine
