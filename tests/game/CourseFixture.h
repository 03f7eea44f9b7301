/*
 * Each test gets a fresh scene and fresh process-wide state. Components are registered and
 * resource roots set before the managers are instantiated, and the managers are then published
 * through clGameRefs, where course code can reach them. Tests place objects and advance the scene
 * in fixed steps.
 */
#pragma once
// A headless scene with the course's managers made from their real templates, for the tests of
// the course objects.
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/ProcessState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "src/GameComponents.h"
#include "src/core/clAssetManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLevelManager.h"
#include "src/core/clPlayfield.h"

class CourseFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::logging::setStderr(false);
    engine::resetProcessState();
    engine::registerEngineComponents();
    game::registerGameComponents();
    engine::resources::setRoots({QUORVANE_GENERATED_RESOURCES, QUORVANE_SOURCE_RESOURCES});
    scene = std::make_unique<engine::Scene>();
    scene->makeCurrent();
    playfield = make<clPlayfield>("Playfield");
    assets = make<clAssetManager>("Managers/AssetManager");
    clGameRefs::pPlayfield = playfield;
    clGameRefs::pAssetManager = assets;
  }
  void TearDown() override {
    // The shared references point at objects of the scene, so they are cleared before it goes.
    clGameRefs::mClear();
    scene.reset();
    engine::resetProcessState();
  }
  template <class T>
  T* make(const std::string& path) {
    engine::Ref<engine::SceneObject> o = engine::instantiate(path);
    EXPECT_TRUE(o) << path;
    // Null when the template fails to build or lacks the component; the failed build is also
    // reported as a test failure.
    return o ? o->getComponent<T>() : nullptr;
  }
  void step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) scene->step(dt);
  }
  // Creates and places an object exactly as the race engine does.
  template <class T = clMonoBase>
  T* place(int type, int id, engine::Vector3 pos, engine::Vector3 rot = {}, int behavior = 0) {
    engine::SceneObject* o = assets->mCreateAsset(type, id);
    // Null means no such asset was created, and no defaults are applied.
    if (!o) return nullptr;
    assets->mSetAssetDefaults(type, id, pos, rot, behavior);
    return o->getComponent<T>();
  }

  std::unique_ptr<engine::Scene> scene;
  // Both managers live in the scene, which owns them; these pointers are dead after TearDown().
  clPlayfield* playfield = nullptr;
  clAssetManager* assets = nullptr;
};
