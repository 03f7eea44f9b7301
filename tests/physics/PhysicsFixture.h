/*
 * Gives each physics test a fresh scene with a physics world, named layers and short calls that
 * build a collider in one step. The fixture's constructor installs the world and names the layers,
 * so both are ready before a test's SetUp or body runs.
 */
#pragma once
// A scene with a physics world and helpers to place colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace physics_test {

using namespace engine;

// The layers these tests use, numbered as a game would name its own.
inline constexpr int kGround = 8, kSolid = 9, kPlayer = 10, kEnemy = 11, kTrigger = 12, kSwipeControl = 13;
inline void nameTestLayers() {
  layers::nameLayers({{kGround, "Ground"},
                      {kSolid, "Solid"},
                      {kPlayer, "Player"},
                      {kEnemy, "Enemy"},
                      {kTrigger, "Trigger"},
                      {kSwipeControl, "SwipeControl"}});
}

// Writes every contact hook it receives as "<object>.enter:<other>" / ".exit:" and its update.
class ContactLog : public Component {
 public:
  // The journal is borrowed and must outlive the component. Several logs may share one vector,
  // which then shows the order of hooks across objects.
  explicit ContactLog(std::vector<std::string>* j) : journal(j) {}
  std::vector<std::string>* journal;

 protected:
  void onTriggerEnter(Collider& other) override { journal->push_back(name() + ".enter:" + other.name()); }
  void onTriggerExit(Collider& other) override { journal->push_back(name() + ".exit:" + other.name()); }
  void onUpdate() override { journal->push_back(name() + ".update"); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : world(installPhysics(scene)) { nameTestLayers(); }

  // The component is added last, to an object that already has its position and layer. The object
  // has no parent, so the local position is also the world position.
  template <class C>
  C* place(const std::string& name, Vector3 position, int layer = layers::kDefault) {
    SceneObject* o = scene.createObject(name);
    o->transform().setLocalPosition(position);
    o->setLayer(layer);
    return o->addComponent<C>();
  }
  SphereCollider* sphere(const std::string& name, Vector3 p, float r, int layer = layers::kDefault) {
    auto* c = place<SphereCollider>(name, p, layer);
    c->radius = r;
    return c;
  }
  // The size is the full edge length: a size of 1 reaches 0.5 to each side of the centre.
  BoxCollider* box(const std::string& name, Vector3 p, Vector3 size, int layer = layers::kDefault) {
    auto* c = place<BoxCollider>(name, p, layer);
    c->size = size;
    return c;
  }

  // Must stay declared before world: members are initialised in this order, and installPhysics
  // needs a constructed scene.
  Scene scene;
  PhysicsWorld& world;
};

}  // namespace physics_test
