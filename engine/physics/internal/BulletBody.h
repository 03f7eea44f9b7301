#pragma once
// Internal: the Bullet side of one collider (shape, collision object, last synced pose).
// Only the physics module includes this header.
#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/physics/Collider.h"

namespace engine::physics_detail {

inline btVector3 toBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

// World position, rotation and scale of a transform in one walk up the parents.
void worldPose(const Transform& t, Vector3& position, Quaternion& rotation, Vector3& scale);

struct Body {
  explicit Body(Collider& owner);
  ~Body();
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  // Rebuilds the shape when the collider's parameters or the scale changed; false when the
  // collider has no usable shape (an invalid mesh, logged once per mesh when report is set).
  bool ensureShape(Vector3 worldScale, bool report = true);
  // Whether a transform up the chain was stamped since the pose was last read (cheap: the
  // frame's sync asks it of every collider).
  bool mayHaveMoved() const {
    if (!synced) return true;
    if (chainLength == 0) {  // deeper than the cache: walk the parents as they are now
      for (const Transform* t = &owner.transform(); t; t = t->parent())
        if (t->changeStamp() > seenStamp) return true;
      return false;
    }
    for (int i = 0; i < chainLength; ++i)
      if (chain[i]->changeStamp() > seenStamp) return true;
    return false;
  }
  // Reads the transform; returns true when the pose or the shape changed since the last call
  // (boundsMoved tells whether the broadphase bounds moved with it).
  bool sync(bool report = true);
  // Bounds for the broadphase: a box around the shape's bounding sphere for convex shapes, so
  // that a turning piece (a spinning coin) leaves the broadphase alone; the real bounds of a mesh.
  void broadphaseBounds(btVector3& min, btVector3& max) const;
  // The shape's world transform for the collider's transform placed at (position, rotation).
  btTransform placed(Vector3 position, Quaternion rotation, Vector3 worldScale) const;

  Collider& owner;
  bool synced = false;
  uint64_t seenStamp = 0;  // Transform::currentStamp() when the pose was last read
  // The transform and its parents as of the last read (a change of parent stamps the child,
  // so the cached chain is trusted only up to the first stamped transform).
  static constexpr int kChain = 8;
  const Transform* chain[kChain] = {};
  int chainLength = 0;  // 0: not cached (never read, or deeper than kChain)
  // What the shape was built for.
  bool built = false;
  bool usable = false;
  Vector3 builtScale{};
  Vector4 builtDims{};
  // Last synced pose of the transform (not the shape).
  Vector3 position{};
  Quaternion rotation{};
  Vector3 scale = Vector3::one();
  Vector3 center{};
  bool boundsMoved = true;  // the broadphase bounds need setting
  float boundRadius = 0;    // of the shape around its centre (convex shapes)

  uint32_t revision = 1;  // bumped whenever the world shape changes
  bool inWorld = false;
  bool triggerInWorld = false;  // the trigger flag the broadphase proxy was made with

  // Cold: touched only when the shape or pose changes (the fields above are read every frame).
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionShape> meshShape;  // unscaled triangle mesh
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::shared_ptr<const CollisionMesh> mesh;  // keeps the triangles alive
  const CollisionMesh* loggedInvalid = nullptr;
  bool loggedAny = false;
};

}  // namespace engine::physics_detail
