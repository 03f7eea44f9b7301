#pragma once
// 2D colliders of the menus. They live in the x-y plane of their transform (z is only used to
// choose between overlapping colliders, see PhysicsWorld::overlapPoint2D) and answer one
// question: which collider is at a world point.
//
//   BoxCollider2D      offset, size    (scaled by the transform's x and y scale, rotated with it)
//   CircleCollider2D   offset, radius  (radius scaled by the larger of |x| and |y| scale)
//   PolygonCollider2D  offset, points  (a simple polygon in local space, scaled and rotated)
//
// A disabled collider (Component::setEnabled) or one on an inactive object is never found.
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class PhysicsWorld;

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  Vector2 offset{};
  bool isTrigger = false;  // kept for templates; point queries find triggers too

  int layer() const { return object().layer(); }
  uint64_t serial() const { return serial_; }  // creation order, never reused
  // Whether the world point (x, y) lies inside the shape (edges included).
  virtual bool overlapPoint(Vector2 worldPoint) const = 0;

 protected:
  void onEnable() override;
  void onDisable() override;
  // The world point in the collider's local plane, offset removed.
  Vector2 toLocal(Vector2 worldPoint) const;

 private:
  friend class PhysicsWorld;
  uint64_t serial_;
  PhysicsWorld* world_ = nullptr;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size = Vector2::one();
  bool overlapPoint(Vector2 worldPoint) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool overlapPoint(Vector2 worldPoint) const override;
};

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points;  // at least three, in order around the outline
  bool overlapPoint(Vector2 worldPoint) const override;
};

}  // namespace engine
