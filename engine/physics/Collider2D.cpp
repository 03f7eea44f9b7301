/*
 * Answers whether a world point lies inside a flat box, circle or polygon. A collider joins its
 * scene's physics world when enabled and leaves it when disabled or destroyed, using the back
 * pointer that the world sets. Box and polygon test the point in local space, the circle in world
 * space.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
std::atomic<uint64_t> gNextSerial2D{1};  // kept across resets: a serial is never reused
}

Collider2D::Collider2D() : serial_(gNextSerial2D++) { skipFrameHooks(); }

Collider2D::~Collider2D() {
  if (world_) world_->remove(*this);
}

void Collider2D::onEnable() {
  if (PhysicsWorld* w = PhysicsWorld::of(object().scene())) w->add(*this);
}

void Collider2D::onDisable() {
  if (world_) world_->remove(*this);
}

Vector2 Collider2D::toLocal(Vector2 worldPoint) const {
  const Transform& t = transform();
  Vector3 p = t.inverseTransformPoint({worldPoint.x, worldPoint.y, t.position().z});
  return Vector2{p.x, p.y} - offset;
}

bool BoxCollider2D::overlapPoint(Vector2 worldPoint) const {
  Vector2 p = toLocal(worldPoint);
  return std::fabs(p.x) <= std::fabs(size.x) * 0.5f && std::fabs(p.y) <= std::fabs(size.y) * 0.5f;
}

bool CircleCollider2D::overlapPoint(Vector2 worldPoint) const {
  // Kept round under uneven scale: the larger of the two plane scales sets the radius.
  const Transform& t = transform();
  Vector3 s = t.lossyScale();
  Vector3 c = t.transformPoint({offset.x, offset.y, 0});
  // A radius of 0.5 under scale (2, 3) becomes 1.5; the absolute values keep a mirrored object's
  // radius positive.
  float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  Vector2 d = worldPoint - Vector2{c.x, c.y};
  return d.sqrMagnitude() <= r * r;
}

bool PolygonCollider2D::overlapPoint(Vector2 worldPoint) const {
  if (points.size() < 3) return false;
  Vector2 p = toLocal(worldPoint);
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    Vector2 a = points[i], b = points[j];
    // On an edge counts as inside.
    Vector2 ab = b - a, ap = p - a;
    float cross = ab.x * ap.y - ab.y * ap.x;
    if (std::fabs(cross) <= 1e-6f * std::max(1.0f, ab.sqrMagnitude()) && Vector2::dot(ap, ab) >= 0 &&
        Vector2::dot(ap, ab) <= ab.sqrMagnitude())
      return true;
    // Counts the edges crossed by a ray towards +x; an odd count means inside. A horizontal edge
    // fails the first test, so the division never meets a zero height.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

}  // namespace engine
