// A frame written against the engine's index alone: this file includes nothing else of the
// engine, so an index that names a header that moved or went internal fails to build here, and
// one that leaves out what a game's frame needs fails to compile the test.
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {
// Moves its object one unit along x each frame.
struct Drifter : engine::Component {
  void onUpdate() override { transform().translate(engine::Vector3(1, 0, 0), engine::Space::World); }
};
}  // namespace

TEST(EngineIndex, IsEnoughForAFrameThatDrawsMovesSoundsAndCollides) {
  engine::Scene scene;
  scene.makeCurrent();
  engine::RenderOptions ro;
  ro.mode = engine::RenderMode::Headless;
  ro.input = std::make_unique<engine::ScriptedInput>();
  std::string error;
  ASSERT_NE(engine::installRendering(scene, std::move(ro), &error), nullptr) << error;
  engine::installPhysics(scene);
  engine::installAudio(scene, {true});

  engine::SceneObject* buoy = scene.createObject("Buoy");
  buoy->addComponent<engine::SphereCollider>()->radius = 0.5f;
  buoy->addComponent<Drifter>();
  scene.step(1.0f / 60);
  scene.step(1.0f / 60);

  // Two frames moved it to x = 2, and the physics world finds it there once it reads the
  // transforms again.
  engine::physics::syncTransforms();
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::physics::raycast(engine::Vector3(2, 0, -5), engine::Vector3(0, 0, 1), hit));
  EXPECT_EQ(&hit.collider->transform(), &buoy->transform());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}
