#pragma once
// Physics queries on the current scene's world, as the game calls them. Without a world
// installed every query finds nothing (and says so once in the log).
//
// Queries see each collider where its transform was at the start of the frame (the world reads
// the transforms once per frame, before the contact hooks); a collider enabled or created since is
// seen at once, and physics::syncTransforms() reads every moved transform again on demand.
#include <cstdint>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"

namespace engine::physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

PhysicsWorld* world();  // of Scene::current(), or null

bool raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, RaycastHit& hit,
             bool includeTriggers = true);
bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             uint32_t layerMask = layers::kAllLayers);
int overlapSphere(Vector3 center, float radius, Collider** results, int capacity,
                  uint32_t layerMask = layers::kAllLayers, bool includeTriggers = true);
bool computePenetration(Collider& a, Vector3 posA, Quaternion rotA, Collider& b, Vector3 posB,
                        Quaternion rotB, Vector3& direction, float& distance);
void syncTransforms();
void syncTransform(Collider& c);  // one collider's (PhysicsWorld::syncTransform)
// The contacts of one collider that its owner moves in steps (Collider::contactsInSteps).
void updateContactsOf(Collider& c);

}  // namespace engine::physics

namespace engine::physics2d {

// The 2D collider at a world point; see PhysicsWorld::overlapPoint2D for which one wins.
Collider2D* overlapPoint(Vector2 point, uint32_t layerMask = layers::kAllLayers,
                         Vector3 viewDirection = Vector3::forward());

}  // namespace engine::physics2d
