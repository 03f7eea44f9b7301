#pragma once
// 3D colliders. A collider gives its scene object a shape that ray casts, sphere overlaps,
// penetration tests and trigger contacts see. Its world pose follows the object's transform
// (position, rotation and scale, with the collider's centre offset in local space) from one
// frame to the next; the physics world reads the transforms once per frame, before the contact
// hooks, and whenever PhysicsWorld::syncTransforms is called.
//
//   SphereCollider   center, radius            (radius scaled by the largest scale axis)
//   BoxCollider      center, size              (each axis scaled by its scale axis)
//   CapsuleCollider  center, radius, height, direction (0 x, 1 y, 2 z; height includes the caps)
//   MeshCollider     a triangle mesh (ground, banks), scaled per axis
//
// isTrigger marks a trigger: overlaps with it deliver onTriggerEnter / onTriggerExit to the
// components of both objects (see PhysicsWorld.h). A disabled collider (Component::setEnabled)
// or one on an inactive object takes part in nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/resources/FieldCodec.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct Body;
}

enum class ColliderShape { Sphere, Box, Capsule, Mesh };

class Collider : public Component {
 public:
  ~Collider() override;

  Vector3 center{};        // local offset of the shape from the object's origin
  bool isTrigger = false;  // overlaps report contacts
  // The owner moves this collider in steps of its own and tests its contacts at each one with
  // PhysicsWorld::updateContactsOf; the frame's contact update leaves its pairs alone. A fast
  // mover whose frame is cut into several moves then touches what it passes between two frames.
  bool contactsInSteps = false;

  ColliderShape shape() const { return shape_; }
  int layer() const { return object().layer(); }
  uint64_t serial() const { return serial_; }  // creation order, never reused
  // The shape's world centre and the world bounds, as of the last transform sync.
  Vector3 worldCenter() const;
  void worldBounds(Vector3& min, Vector3& max) const;

 protected:
  explicit Collider(ColliderShape shape);
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::Body;
  ColliderShape shape_;
  uint64_t serial_;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<physics_detail::Body> body_;
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float radius = 0.5f;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  Vector3 size = Vector3::one();
};

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderShape::Capsule) {}
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included; never less than 2 * radius
  int direction = 1;    // axis of the capsule: 0 x, 1 y, 2 z
};

// Triangles in the collider's local space; three indices per triangle.
struct CollisionMesh {
  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;

  bool valid() const;  // at least one triangle, every index in range
  // A grid of rows x columns heights (row-major, row along +z), cell size along x and z,
  // starting at the local origin and spreading towards +x and +z.
  static std::shared_ptr<CollisionMesh> heightField(int rows, int columns, float cellX, float cellZ,
                                                    const std::vector<float>& heights);
  // An axis-aligned box centred on the origin (for tests and simple pieces).
  static std::shared_ptr<CollisionMesh> box(Vector3 size);
};

class MeshCollider : public Collider {
 public:
  MeshCollider() : Collider(ColliderShape::Mesh) {}
  // The triangles, shared between colliders of the same piece. An invalid mesh is logged once
  // and the collider finds nothing. In a template:
  //   "mesh": { "vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...] }
  //   "mesh": { "heightField": { "rows": 3, "columns": 4, "cell": [2, 2], "heights": [...] } }
  //   "mesh": { "box": [sx, sy, sz] }
  std::shared_ptr<const CollisionMesh> mesh;
};

// A mesh field in a template: see MeshCollider::mesh.
template <>
struct FieldCodec<std::shared_ptr<const CollisionMesh>> {
  static void read(FieldReader& r, std::shared_ptr<const CollisionMesh>& out);
};

}  // namespace engine
