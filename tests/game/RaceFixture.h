#pragma once
// The course fixture with physics, a flat riverbed (top at y -2.7, as the course's) and a small
// player's racer built in code: root, real transform with the trigger sphere and its relay,
// visual with mesh and pivot, an animator holding the five racer states.
#include "CourseFixture.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSetup.h"
#include "src/race/clEngine.h"
#include "src/race/clPlayer.h"

class RaceFixture : public CourseFixture {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  void SetUp() override {
    CourseFixture::SetUp();
    clGameData::pRacers = {};
    clGameData::pCheckpoints.clear();
    clGameData::pPlayer = {};
    clGameData::pProperties = {};
    clGameData::pStage = {};
    clGameData::pGame = {};
    clGameData::pLastGame = {true, 0};
    engine::installPhysics(*scene);
    engine::installInput(*scene, std::make_unique<engine::ScriptedInput>());
    ground = scene->createObject("Riverbed");
    ground->setLayer(engine::layers::nameToLayer("Ground"));
    ground->transform().setPosition({0, -3.2f, -100});
    ground->addComponent<engine::MeshCollider>()->mesh = engine::CollisionMesh::box({40, 1, 400});
  }

  engine::ScriptedInput& input() {
    return *static_cast<engine::ScriptedInput*>(scene->system<engine::InputSystem>()->source());
  }
  int frame() const { return engine::time().frameCount; }

  // A racer as the templates build it; the root stands at aRoot (the engine puts it at (0, -2, 0)).
  clPlayer* makePlayer(engine::Vector3 aRoot = {0, -2, 0}, engine::Transform* aParent = nullptr) {
    engine::SceneObject* root = scene->createObject("Player", aParent);
    root->transform().setPosition(aRoot);
    engine::SceneObject* real = scene->createObject("Real", &root->transform());
    real->setLayer(engine::layers::nameToLayer("Player"));
    real->setTag("Player");
    auto* sphere = real->addComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 1.0f;
    sphere->center = {0, 2, 0};
    auto* relay = real->addComponent<clPlayerCollider>();
    engine::SceneObject* visual = scene->createObject("Visual", &root->transform());
    engine::SceneObject* mesh = scene->createObject("Mesh", &visual->transform());
    engine::SceneObject* pivot = scene->createObject("Pivot", &mesh->transform());
    engine::SceneObject* tomato = scene->createObject("Tomato", &mesh->transform());
    tomato->setActive(false);
    auto* anim = root->addComponent<engine::Animator>();
    for (const char* s : {"Base Layer.BoiaIdle", "Base Layer.BoiaLeftHand", "Base Layer.BoiaRightHand",
                          "Arms.Empty", "Arms.Fly"}) {
      engine::AnimState st;
      st.name = s;
      st.length = 1;
      anim->states.push_back(st);
    }
    auto* p = root->addComponent<clPlayer>();
    p->pAnimator = anim;
    p->pCollider = sphere;
    p->pReal.pTransform = &real->transform();
    p->pVisual = {&visual->transform(), &mesh->transform(), &pivot->transform()};
    p->pTomato = &tomato->transform();
    relay->pCollider = sphere;
    relay->pPlayerScript = p;
    return p;
  }

  // A solid box (a rock) on the "Solid" layer.
  engine::SceneObject* makeSolid(engine::Vector3 aPos, engine::Vector3 aSize) {
    engine::SceneObject* o = scene->createObject("Rock");
    o->setLayer(engine::layers::nameToLayer("Solid"));
    o->transform().setPosition(aPos);
    o->addComponent<engine::BoxCollider>()->size = aSize;
    return o;
  }

  void run(float aSeconds) { step(kStep, int(aSeconds * 60.0f + 0.5f)); }

  engine::SceneObject* ground = nullptr;
};
