/*
 * Ties a collider to its scene's physics world and builds triangle meshes for collision.
 * Construction gives it a serial and a Bullet body; enabling adds it to the world, and disabling
 * or destruction takes it out. Position and bounds are read from the Bullet object, which is
 * synced first when out of date.
 */
#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletBody.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
std::atomic<uint64_t> gNextSerial{1};  // kept across resets: a serial is never reused
}

Collider::Collider(ColliderShape shape)
    : shape_(shape), serial_(gNextSerial++), body_(std::make_unique<physics_detail::Body>(*this)) {
  skipFrameHooks();
}

Collider::~Collider() {
  if (world_) world_->remove(*this);
}

void Collider::onEnable() {
  // A scene without a physics world leaves the collider unattached, which is why removal tests
  // world_.
  if (PhysicsWorld* w = PhysicsWorld::of(object().scene())) w->add(*this);
}

void Collider::onDisable() {
  if (world_) world_->remove(*this);
}

Vector3 Collider::worldCenter() const {
  if (!body_->synced) body_->sync();
  return physics_detail::fromBt(body_->object.getWorldTransform().getOrigin());
}

void Collider::worldBounds(Vector3& min, Vector3& max) const {
  if (!body_->synced) body_->sync();
  // Tested after the sync. Without a usable shape the bounds shrink to a single point at the
  // centre.
  if (!body_->usable) {
    min = max = worldCenter();
    return;
  }
  btVector3 lo, hi;
  body_->shape->getAabb(body_->object.getWorldTransform(), lo, hi);
  min = physics_detail::fromBt(lo);
  max = physics_detail::fromBt(hi);
}

// --- meshes ----------------------------------------------------------------------------------

bool CollisionMesh::valid() const {
  if (triangles.size() < 3 || triangles.size() % 3 != 0 || vertices.empty()) return false;
  for (int32_t i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
  return true;
}

std::shared_ptr<CollisionMesh> CollisionMesh::heightField(int rows, int columns, float cellX, float cellZ,
                                                          const std::vector<float>& heights) {
  auto mesh = std::make_shared<CollisionMesh>();
  if (rows < 2 || columns < 2 || heights.size() != static_cast<size_t>(rows) * static_cast<size_t>(columns))
    return mesh;  // empty: reported as invalid where it is used
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      mesh->vertices.push_back({c * cellX, heights[static_cast<size_t>(r * columns + c)], r * cellZ});
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < columns; ++c) {
      // Corners of one cell: a and b on this row, d and e on the next. With 4 columns, r = 1 and c
      // = 2 give 6, 7, 10 and 11. For positive cell sizes both triangles run clockwise seen from
      // above.
      int32_t a = r * columns + c, b = a + 1, d = a + columns, e = d + 1;
      mesh->triangles.insert(mesh->triangles.end(), {a, d, b, b, d, e});
    }
  return mesh;
}

std::shared_ptr<CollisionMesh> CollisionMesh::box(Vector3 size) {
  auto mesh = std::make_shared<CollisionMesh>();
  Vector3 h = size * 0.5f;
  // Each bit of i picks the side on one axis, so corner 5 (binary 101) is +x, -y, +z. The face
  // table relies on this numbering.
  for (int i = 0; i < 8; ++i)
    mesh->vertices.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  // Two triangles per face, wound clockwise seen from outside (left-handed world).
  const int32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                               {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (auto& f : faces) mesh->triangles.insert(mesh->triangles.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  return mesh;
}

}  // namespace engine
