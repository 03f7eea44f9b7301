#pragma once
// Colliders and queries as a game calls them: one library (quorvane_physics) on Bullet's
// collision module, without dynamics. Bullet's types stay in the library's own files
// (physics/internal/). The whole engine's list is Engine.h.
//
//   physics/PhysicsSetup.h      installPhysics - a physics world added to a scene
//   physics/Physics.h           physics::raycast, overlapSphere, computePenetration, overlapPoint - the
//                               queries on the current scene's world, as the game calls them
//   physics/PhysicsWorld.h      PhysicsWorld, RaycastHit - the world itself: queries, trigger contacts and
//                               their order
//   physics/Collider.h          SphereCollider, BoxCollider, CapsuleCollider, MeshCollider - the 3D colliders
//   physics/Collider2D.h        BoxCollider2D, CircleCollider2D, PolygonCollider2D - the menus' 2D colliders
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/physics/PhysicsWorld.h"
