#pragma once
// Installing physics into a scene, and the collider types templates can name.
//
//   "SphereCollider"    center, radius, isTrigger
//   "BoxCollider"       center, size, isTrigger
//   "CapsuleCollider"   center, radius, height, direction, isTrigger
//   "MeshCollider"      center, mesh (see MeshCollider in Collider.h), isTrigger
//   "BoxCollider2D"     offset, size, isTrigger
//   "CircleCollider2D"  offset, radius, isTrigger
//   "PolygonCollider2D" offset, points ([[x, y], ...]), isTrigger
// "Collider" and "Collider2D" name the bases in references ("@Goal:Collider").
namespace engine {

class Scene;
class PhysicsWorld;

// Registers the types above with the component registry. Safe to call more than once.
void registerPhysicsComponents();
// Adds the physics world to the scene (once) and hands it the colliders already enabled there.
PhysicsWorld& installPhysics(Scene& scene);

}  // namespace engine
