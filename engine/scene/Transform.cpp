/*
 * Keeps a tree of local positions, rotations and scales and works out world values from it on
 * demand. Reads go through updateWorld(), which refreshes stale ancestors first, while world
 * setters convert their value into the parent's space and store it locally. markWorldStale()
 * spreads staleness down the tree. setParent() relinks the tree and lets the object react if its
 * activity changed.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

// A transform has no token of its own: its life is that of its object.
const std::shared_ptr<LifeToken>& Transform::lifeToken() const { return object_->lifeToken(); }

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// A transform counts as a child of itself, which lets setParent() reject itself as a parent along
// with its descendants.
bool Transform::isChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(this)) return;  // would make a cycle
  Vector3 worldPos{}, worldScale{};
  Quaternion worldRot;
  // The world pose and the activity must be read before the links change, as both depend on the
  // old parent.
  if (keepWorldPose) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  bool wasActive = object_->activeInHierarchy();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  object_->setRootListed(newParent == nullptr);
  parent_ = newParent;
  markWorldStale();
  SceneObject::hierarchyChanged();
  touch();
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    // A world scale of 6 under a parent scale of 2 gives a local scale of 3. Where the parent's
    // scale is 0, the world value is used as it is.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
    touch();
  }
  // Comes last, so hooks run by the change of activity see the finished tree and pose.
  object_->hierarchyActivityChanged(wasActive);
}

Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "A//B" equals "A/B" and an empty path yields this transform.
    // Only the first living child of a name is followed: if it lacks the next part, a later
    // namesake is not tried. Inactive children match too.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    if (part == "..") {
      next = t->parent_;
    } else {
      for (Transform* c : t->children_)
        if (c->object_->name() == part && c->object_->isAlive()) {
          next = c;
          break;
        }
    }
    t = next;
  }
  return const_cast<Transform*>(t);
}

int Transform::siblingIndex() const {
  if (!parent_) return object_->rootIndex();
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts positions with this transform already taken out: moving A to 1 in A, B, C
  // gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::setAsLastSibling() {
  // childCount() still includes this transform, so the index is one too high and gets clamped to
  // the end.
  if (parent_) setSiblingIndex(parent_->childCount());
}

void Transform::detachChildren() {
  // Each setParent() call erases from children_, so the loop needs a copy.
  auto copy = children_;
  for (Transform* c : copy) c->setParent(nullptr, true);
}

void Transform::markWorldStale() {
  worldStale_ = true;
  // A child that is already stale is skipped, as its subtree was marked when it became stale.
  for (Transform* c : children_)
    if (!c->worldStale_) c->markWorldStale();
}

void Transform::updateWorld() const {
  // The same sums as walking up the chain on every call, so the values are the very same.
  if (parent_) {
    // The parent's world rotation and scale are read directly below, so they must be fresh first.
    if (parent_->worldStale_ || !parent_->keepsWorld_) parent_->updateWorld();
    worldPosition_ = parent_->transformPoint(localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // Scales multiply per axis and ignore rotation, so under a turned, unevenly scaled parent the
    // result is only approximate.
    worldScale_ = Vector3::scale(parent_->worldScale_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldStale_ = !keepsWorld_;
}

Vector3 Transform::position() const {
  if (worldStale_ || !keepsWorld_) updateWorld();
  return worldPosition_;
}

Quaternion Transform::rotation() const {
  if (worldStale_ || !keepsWorld_) updateWorld();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  if (worldStale_ || !keepsWorld_) updateWorld();
  return worldScale_;
}

void Transform::setPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  touch();
}

void Transform::setRotation(Quaternion q) {
  // With the parent turned 90 degrees about an axis and a target of 120 about the same one, the
  // local rotation becomes 30.
  localRotation_ = parent_ ? Quaternion::inverse(parent_->rotation()) * q : q;
  touch();
}

void Transform::translate(Vector3 v, Space space) {
  // Self space turns the offset but does not scale it.
  if (space == Space::Self) v = rotation() * v;
  setPosition(position() + v);
}

void Transform::rotate(Vector3 eulerDegrees, Space space) {
  Quaternion delta = Quaternion::euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; the other branch multiplies
    // on the left, for world axes.
    localRotation_ = localRotation_ * delta;
    touch();
  } else {
    setRotation(delta * rotation());
  }
}

void Transform::rotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::angleAxis(degrees, axis);
  // The position orbits the point and the transform turns by the same angle, so it keeps the same
  // side towards the point.
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is left
  // alone.
  if (dir.sqrMagnitude() < 1e-12f) return;
  setRotation(Quaternion::lookRotation(dir, worldUp));
}

Vector3 Transform::transformPoint(Vector3 local) const {
  // Scale, then rotation, then offset: unrotated, with scale 2 and position 1 on an axis, local 3
  // becomes 7.
  Vector3 p = localRotation_ * Vector3::scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->transformPoint(p) : p;
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  // Undoes transformPoint() in reverse order, outermost ancestor first: 7 becomes (7 - 1) / 2 = 3.
  // An axis with scale 0 cannot be undone and yields 0.
  p = Quaternion::inverse(localRotation_) * (p - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vector3 Transform::transformVector(Vector3 local) const {
  // Positions are left out, but scale applies, so the length can change.
  Vector3 v = localRotation_ * Vector3::scale(localScale_, local);
  return parent_ ? parent_->transformVector(v) : v;
}

}  // namespace engine
