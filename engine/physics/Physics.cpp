/*
 * Forwards the game's free-function queries to a physics world. Ray casts, sphere overlaps, full
 * syncs and 2D lookups use the current scene's world, while calls about one collider's sync or
 * contacts use the world of that collider's own scene. Penetration tests need no world at all.
 */
#include "engine/physics/Physics.h"

#include "engine/platform/Log.h"
#include "engine/scene/ProcessState.h"

namespace engine::physics {
namespace {
bool warned = false;  // once per process
PhysicsWorld* worldOrWarn() {
  PhysicsWorld* w = world();
  // The flag keeps a query repeated every frame from filling the log.
  if (!w && !warned) {
    warned = true;
    log("WARNING: physics query without a physics world in the scene; nothing is found");
  }
  return w;
}
}  // namespace
QUORVANE_PROCESS_STATE(warned) { warned = false; }

PhysicsWorld* world() {
  Scene* s = Scene::current();
  return s ? PhysicsWorld::of(*s) : nullptr;
}

bool raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
             bool includeTriggers) {
  PhysicsWorld* w = worldOrWarn();
  // On false, hit keeps whatever the caller passed in, so it must not be read as a result.
  return w && w->raycast(origin, direction, maxDistance, layerMask, hit, includeTriggers);
}

bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
  return raycast(origin, direction, maxDistance, layerMask, hit, true);
}

int overlapSphere(Vector3 center, float radius, Collider** results, int capacity, uint32_t layerMask,
                  bool includeTriggers) {
  PhysicsWorld* w = worldOrWarn();
  return w ? w->overlapSphere(center, radius, results, capacity, layerMask, includeTriggers) : 0;
}

bool computePenetration(Collider& a, Vector3 posA, Quaternion rotA, Collider& b, Vector3 posB,
                        Quaternion rotB, Vector3& direction, float& distance) {
  return PhysicsWorld::computePenetration(a, posA, rotA, b, posB, rotB, direction, distance);
}

void syncTransforms() {
  if (PhysicsWorld* w = world()) w->syncTransforms();
}

void syncTransform(Collider& c) {
  // A collider in a scene other than the current one is still synced, in its own world.
  if (PhysicsWorld* w = PhysicsWorld::of(c.object().scene())) w->syncTransform(c);
}

void updateContactsOf(Collider& c) {
  if (PhysicsWorld* w = PhysicsWorld::of(c.object().scene())) w->updateContactsOf(c);
}

}  // namespace engine::physics

namespace engine::physics2d {

Collider2D* overlapPoint(Vector2 point, uint32_t layerMask, Vector3 viewDirection) {
  PhysicsWorld* w = physics::world();
  return w ? w->overlapPoint2D(point, layerMask, viewDirection) : nullptr;
}

}  // namespace engine::physics2d
