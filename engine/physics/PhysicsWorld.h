#pragma once
// The physics world of a scene: a SceneSystem that keeps every enabled collider of the scene in
// a Bullet collision world (collision only, no dynamics), answers queries and delivers trigger
// contacts. Install it with installPhysics (PhysicsSetup.h); game code uses the shorthands in
// Physics.h.
//
// Trigger contacts. A contact is a pair of enabled colliders on active objects of different
// bodies (an object and its descendants are one body), at least one of them a trigger and neither
// a MeshCollider (meshes are the course's scenery: they
// answer queries but make no contacts), whose shapes overlap. Once per frame, before the per-frame hooks
// (Scene phase 3), the world reads the transforms, finds the pairs that started or stopped
// overlapping since the last frame and calls, for each ended pair, onTriggerExit and then, for
// each new pair, onTriggerEnter on the active, enabled components of both objects, with the
// other collider as argument. Pairs are handled in the order of their colliders' creation; of a
// pair, the object of the older collider hears first. A contact lasts while the shapes keep
// overlapping (no repeat enter). Disabling a collider, deactivating or destroying its object
// ends its contacts at once: onTriggerExit follows at the next delivery for the components that
// are still active and enabled (none when one of the colliders was destroyed), and touching
// again later is a new contact. Hooks may enable, disable, create and destroy colliders freely.
//
// A collider with contactsInSteps is left out of the frame's update: its owner calls
// updateContactsOf after each of its moves, which tests it at its transform's pose of that moment
// against the others where the world has them (as of the last sync) and delivers the same hooks
// at once, in the same order. Its contacts otherwise last until the next such call, or end as
// above when either side is disabled, deactivated or destroyed.
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace engine {

class Collider;
class Collider2D;

struct RaycastHit {
  Vector3 point{};     // where the ray met the surface
  Vector3 normal{};    // surface normal there, facing the ray's origin
  float distance = 0;  // from the origin along the ray
  Collider* collider = nullptr;
  Transform* transform() const;
};

class PhysicsWorld : public SceneSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world installed in this scene, or null.
  static PhysicsWorld* of(const Scene& scene) { return scene.system<PhysicsWorld>(); }

  void beforeUpdate(Scene& scene) override;  // syncTransforms, then updateContacts
  // Takes in the colliders already enabled in the scene (for a world added after them).
  void adoptColliders(Scene& scene);

  // --- queries (3D) -----------------------------------------------------------------------
  // Reads every collider's transform now (the frame does this once before the contact hooks).
  void syncTransforms();
  // Reads one collider's transform now, as syncTransforms does for all (a mover that takes
  // several steps a frame shows the others where each step left it).
  void syncTransform(Collider& c);
  // Closest hit of the ray within maxDistance against colliders on the mask's layers.
  // A ray that starts inside a shape does not hit that shape. direction need not be unit length.
  bool raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
               bool includeTriggers = true) const;
  // Colliders on the mask's layers that touch or lie inside the sphere, at most capacity of them
  // (the oldest first when more are found). Returns how many were written to results.
  int overlapSphere(Vector3 center, float radius, Collider** results, int capacity,
                    uint32_t layerMask = layers::kAllLayers, bool includeTriggers = true) const;
  // The translation that separates collider a, placed with its transform at (posA, rotA), from
  // collider b at (posB, rotB): move a by direction * distance. Each collider keeps its own
  // centre, size and its transform's current scale. False (and distance 0) when they do not
  // overlap. Works on disabled colliders too.
  static bool computePenetration(Collider& a, Vector3 posA, Quaternion rotA, Collider& b, Vector3 posB,
                                 Quaternion rotB, Vector3& direction, float& distance);

  // --- contacts ---------------------------------------------------------------------------
  // Finds started and ended contacts and delivers their hooks (beforeUpdate calls it).
  void updateContacts();
  // The contacts of c alone, with c where its transform is now (see contactsInSteps). Its own
  // place in the world's queries stays as of the last sync. Nothing for a collider outside the
  // world (disabled, on an inactive object, without a usable shape).
  void updateContactsOf(Collider& c);
  size_t contactCount() const;  // pairs overlapping as of the last update
  struct ContactStats {
    int candidatePairs = 0;  // broadphase pairs with a trigger
    int shapeTests = 0;      // of them, tested again because a side moved
  };
  ContactStats lastContactStats() const;  // of the last updateContacts
  bool inContact(const Collider& a, const Collider& b) const;

  // --- 2D point query ---------------------------------------------------------------------
  // The enabled 2D collider on the mask's layers whose shape holds the world point (x, y).
  // Where several do, the one nearest to the viewer wins: the smallest dot(position, view),
  // with view the direction the menu camera looks along (+z by default, so the lowest world z
  // wins); at equal depth the one created last wins, as it is drawn over the others.
  Collider2D* overlapPoint2D(Vector2 point, uint32_t layerMask = layers::kAllLayers,
                             Vector3 viewDirection = Vector3::forward()) const;

  int colliderCount() const;    // enabled 3D colliders
  int collider2DCount() const;  // enabled 2D colliders

 private:
  friend class Collider;
  friend class Collider2D;
  void add(Collider& c);
  void remove(Collider& c);
  void add(Collider2D& c);
  void remove(Collider2D& c);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
