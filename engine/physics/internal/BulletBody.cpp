/*
 * Turns a collider's settings and its transform into a Bullet shape and collision object, and
 * keeps the two in step. Body::sync drives the work: it rereads the pose when a transform up the
 * chain was stamped, hands the scale to ensureShape, then places the object. Scale is baked into
 * the shape, so the object's transform carries just rotation and position. A rebuilt shape or a
 * new placement raises revision, and boundsMoved is set when the broadphase box must follow.
 */
#include "engine/physics/internal/BulletBody.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine::physics_detail {

namespace {
// The same rotation as Quaternion * Vector3, inlined: the sync runs it for every moved collider.
inline bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Expects a unit quaternion. A quarter turn about z, (0, 0, 0.707, 0.707), applied to (1, 0, 0)
// gives t = (0, 1.414, 0) and the result (0, 1, 0).
inline Vector3 rotate(const Quaternion& q, Vector3 v) {
  Vector3 u{q.x, q.y, q.z};
  Vector3 t = Vector3::cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::cross(u, t);
}
}  // namespace

void worldPose(const Transform& t, Vector3& position, Quaternion& rotation, Vector3& scale) {
  position = t.localPosition();
  rotation = t.localRotation();
  scale = t.localScale();
  // Going outwards, each parent scales, then turns, then shifts what lies below it: a child at x =
  // 1 under a parent at x = 5 with scale 2 ends at 7. Scales multiply per axis, so the shear of a
  // turned child under an uneven scale is not represented.
  for (const Transform* p = t.parent(); p; p = p->parent()) {
    Quaternion pr = p->localRotation();
    position = rotate(pr, Vector3::scale(p->localScale(), position)) + p->localPosition();
    rotation = pr * rotation;
    scale = Vector3::scale(p->localScale(), scale);
  }
}

Body::Body(Collider& c) : owner(c) { object.setUserPointer(&c); }

Body::~Body() = default;

namespace {
// Packs the shape's parameters for one comparison with builtDims. A mesh gives zeros because
// ensureShape detects its change by pointer.
Vector4 dimsOf(const Collider& c) {
  switch (c.shape()) {
    case ColliderShape::Sphere:
      return {static_cast<const SphereCollider&>(c).radius, 0, 0, 0};
    case ColliderShape::Box: {
      Vector3 s = static_cast<const BoxCollider&>(c).size;
      return {s.x, s.y, s.z, 0};
    }
    case ColliderShape::Capsule: {
      auto& k = static_cast<const CapsuleCollider&>(c);
      return {k.radius, k.height, static_cast<float>(k.direction), 0};
    }
    case ColliderShape::Mesh:
      return {};
  }
  return {};
}

float absMax(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
constexpr float kMinExtent = 1e-4f;
}  // namespace

bool Body::ensureShape(Vector3 s, bool report) {
  Vector4 dims = dimsOf(owner);
  const MeshCollider* meshCollider =
      owner.shape() == ColliderShape::Mesh ? static_cast<const MeshCollider*>(&owner) : nullptr;
  bool meshChanged = meshCollider && meshCollider->mesh != mesh;
  // Scale is compared as well as the parameters, because it is built into the shape. loggedAny is
  // needed beside loggedInvalid: a missing mesh is a null pointer, which would otherwise look
  // already reported.
  if (built && !meshChanged && dims == builtDims && s == builtScale) {
    if (usable || !report || (loggedAny && loggedInvalid == mesh.get())) return usable;
    built = false;  // not yet reported: go round once more to say why
  }

  built = true;
  builtDims = dims;
  builtScale = s;
  usable = true;
  std::unique_ptr<btCollisionShape> next;
  switch (owner.shape()) {
    case ColliderShape::Sphere: {
      // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
      // (1, -3, 2) becomes 1.5.
      float r = std::max(dims.x * std::max(absMax(s.x, s.y), std::fabs(s.z)), kMinExtent);
      next = std::make_unique<btSphereShape>(r);
      boundRadius = r;
      break;
    }
    case ColliderShape::Box: {
      btVector3 half(std::max(std::fabs(dims.x * s.x) * 0.5f, kMinExtent),
                     std::max(std::fabs(dims.y * s.y) * 0.5f, kMinExtent),
                     std::max(std::fabs(dims.z * s.z) * 0.5f, kMinExtent));
      auto box = std::make_unique<btBoxShape>(half);
      // Bullet rounds box edges by the margin: keep it small against thin boxes.
      box->setMargin(std::min(btScalar(0.01), half.minAxis() * btScalar(0.25)));
      boundRadius = half.length();
      next = std::move(box);
      break;
    }
    case ColliderShape::Capsule: {
      int axis = std::clamp(static_cast<int>(dims.z), 0, 2);
      float along = std::fabs(axis == 0 ? s.x : axis == 1 ? s.y : s.z);
      float across = axis == 0 ? absMax(s.y, s.z) : axis == 1 ? absMax(s.x, s.z) : absMax(s.x, s.y);
      float r = std::max(dims.x * across, kMinExtent);
      // Height includes both caps, while Bullet wants the distance between the cap centres. Radius
      // 0.5 and height 2 leave 1; a height below two radii leaves 0, which makes a sphere.
      float cylinder = std::max(dims.y * along - 2 * r, 0.0f);
      if (axis == 0)
        next = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1)
        next = std::make_unique<btCapsuleShape>(r, cylinder);
      else
        next = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      boundRadius = r + cylinder * 0.5f;
      break;
    }
    case ColliderShape::Mesh: {
      // The unscaled triangle tree is costly to build, so a change of scale reuses it and renews
      // just the scaled wrapper below. The tree refers to the array, hence it is freed first.
      if (meshChanged || !meshShape) {
        meshShape.reset();
        meshArray.reset();
        mesh = meshCollider->mesh;
        if (!mesh || !mesh->valid()) {
          if (report && (!loggedAny || mesh.get() != loggedInvalid)) {
            log("ERROR: MeshCollider on \"" + owner.object().name() + "\" has no valid triangle mesh");
            loggedInvalid = mesh.get();
            loggedAny = true;
          }
        } else {
          // Bullet reads the mesh's own index and vertex storage in place, so the shared pointer
          // in mesh must be held as long as this array is used.
          meshArray = std::make_unique<btTriangleIndexVertexArray>(
              static_cast<int>(mesh->triangles.size() / 3), const_cast<int*>(mesh->triangles.data()),
              static_cast<int>(3 * sizeof(int32_t)), static_cast<int>(mesh->vertices.size()),
              const_cast<btScalar*>(&mesh->vertices[0].x), static_cast<int>(sizeof(Vector3)));
          meshShape = std::make_unique<btBvhTriangleMeshShape>(meshArray.get(), true, true);
        }
      }
      // With no mesh shape, next stays null: the swap below clears the object's shape, and
      // revision still rises so that sync reports the change.
      if (!meshShape) {
        usable = false;
        break;
      }
      auto* bvh = static_cast<btBvhTriangleMeshShape*>(meshShape.get());
      // The sign is kept, so a mirrored mesh stays mirrored; an axis near zero becomes kMinExtent
      // instead of collapsing the mesh.
      btVector3 scaling(std::fabs(s.x) < kMinExtent ? kMinExtent : s.x,
                        std::fabs(s.y) < kMinExtent ? kMinExtent : s.y,
                        std::fabs(s.z) < kMinExtent ? kMinExtent : s.z);
      next = std::make_unique<btScaledBvhTriangleMeshShape>(bvh, scaling);
      break;
    }
  }
  // The object must never point at a freed shape: swap first, then free the old one.
  std::unique_ptr<btCollisionShape> old = std::move(shape);
  shape = std::move(next);
  object.setCollisionShape(shape.get());
  old.reset();
  ++revision;
  boundsMoved = true;
  return usable;
}

// The centre is an offset in the collider's local space, so it is scaled and turned before being
// added. Centre (0, 1, 0) at scale 2, unrotated at (3, 0, 0), lands at (3, 2, 0).
btTransform Body::placed(Vector3 p, Quaternion r, Vector3 s) const {
  Vector3 c = owner.center;
  Vector3 world = p + rotate(r, Vector3::scale(s, c));
  return btTransform(toBt(r), toBt(world));
}

// Needs a usable shape and a placed object: the mesh branch dereferences shape, the other relies
// on boundRadius from ensureShape.
void Body::broadphaseBounds(btVector3& min, btVector3& max) const {
  if (owner.shape() == ColliderShape::Mesh) {
    shape->getAabb(object.getWorldTransform(), min, max);
    return;
  }
  btVector3 c = object.getWorldTransform().getOrigin();
  btVector3 r(boundRadius, boundRadius, boundRadius);
  min = c - r;
  max = c + r;
}

bool Body::sync(bool report) {
  // The pose is read again only when a transform up the chain changed since the last look.
  bool maybeMoved = mayHaveMoved();
  bool moved = false;
  // Starts from the last pose, since ensureShape needs a scale even when no transform was stamped.
  Vector3 p = position, s = scale;
  Quaternion r = rotation;
  if (maybeMoved) {
    const Transform& t = owner.transform();
    worldPose(t, p, r, s);
    seenStamp = Transform::currentStamp();
    // A NaN or infinity in one quaternion part carries through the sum, so one test covers all
    // four.
    if (!finite(p) || !finite(s) ||
        !std::isfinite(r.x + r.y + r.z + r.w)) {  // a broken pose: keep the last good one
      p = position;
      r = rotation;
      s = scale;
    }
    chainLength = 0;
    // Counts one past kChain to tell a full cache from an overflowing one: 8 transforms are
    // cached, while 9 give length 0 and make mayHaveMoved walk the parents.
    int n = 0;
    for (const Transform* c = &t; c && n <= kChain; c = c->parent()) {
      if (n < kChain) chain[n] = c;
      ++n;
    }
    chainLength = n <= kChain ? n : 0;
    // The first sync counts as a move even if the pose equals the default members, so the object
    // gets placed.
    moved = !synced || !(p == position) || !(r == rotation) || !(s == scale);
  }
  // Taken before ensureShape, so that a rebuilt shape alone also makes sync return true.
  uint32_t before = revision;
  ensureShape(s, report);
  // The centre is a collider field that stamps no transform, so it is compared on every call.
  if (moved || !(owner.center == center)) {
    // A convex shape turning about its own centre keeps its origin and so its bounds; a change of
    // size was already flagged by ensureShape.
    Vector3 oldOrigin = fromBt(object.getWorldTransform().getOrigin());
    position = p;
    rotation = r;
    scale = s;
    center = owner.center;
    synced = true;
    object.setWorldTransform(placed(p, r, s));
    if (owner.shape() == ColliderShape::Mesh ||
        !(fromBt(object.getWorldTransform().getOrigin()) == oldOrigin))
      boundsMoved = true;
    ++revision;
  }
  return revision != before;
}

}  // namespace engine::physics_detail
