// One racer's frame of physics on a course of 300 colliders: the transform sync and trigger
// contact update of the frame, one ground ray, a solid and a rival sphere overlap of up to 4
// colliders each, and the penetration of every collider found. Target: under 20 us per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Layer numbers as the game numbers them (only the masks matter here, not the names).
constexpr int kGround = 8, kSolid = 9, kPlayer = 10, kEnemy = 11, kTrigger = 12;

struct Course {
  Scene scene;
  PhysicsWorld* world = nullptr;
  SceneObject* racer = nullptr;
  SphereCollider* racerSphere = nullptr;
  SceneObject* rival = nullptr;
  std::vector<SceneObject*> spinning;
  float z = 0;

  Course() {
    world = &installPhysics(scene);
    SceneObject* playfield = scene.createObject("Playfield");
    // Ground: a height field 40 x 400 units under the river, with two banks.
    std::vector<float> heights;
    const int rows = 101, cols = 11;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        heights.push_back(std::sin(r * 0.3f) * 0.5f + (c == 0 || c == cols - 1 ? 3 : 0));
    SceneObject* ground = scene.createObject("Ground", &playfield->transform());
    ground->setLayer(kGround);
    ground->transform().setLocalPosition({-20, -3, -10});
    ground->addComponent<MeshCollider>()->mesh = CollisionMesh::heightField(rows, cols, 4, 4, heights);
    int made = 1;
    // Solid pieces (hazards, rocks) in five lanes across the river, in folders as the asset
    // manager parents them; every fourth has its own trigger.
    SceneObject* hazards = scene.createObject("Hazards", &playfield->transform());
    for (int i = 0; made < 150; ++i) {
      SceneObject* h = scene.createObject("Hazard" + std::to_string(i), &hazards->transform());
      h->transform().setLocalPosition({(i % 5) * 8.0f - 16, 0, 10.0f + (i / 5) * 12.0f + (i % 2) * 6.0f});
      h->transform().setLocalEulerAngles({0, i * 17.0f, 0});
      h->setLayer(kSolid);
      if (i % 3 == 0) {
        h->addComponent<SphereCollider>()->radius = 1.2f;
      } else if (i % 3 == 1) {
        h->addComponent<BoxCollider>()->size = {2, 2, 1.5f};
      } else {
        auto* k = h->addComponent<CapsuleCollider>();
        k->radius = 0.6f;
        k->height = 3;
      }
      ++made;
      if (i % 4 == 0) {
        auto* t = h->addComponent<BoxCollider>();
        t->isTrigger = true;
        t->size = {2.5f, 3, 2.5f};
        ++made;
      }
    }
    // Items between the hazard lanes: trigger boxes; half of them (coins) spin every frame.
    SceneObject* items = scene.createObject("Items", &playfield->transform());
    for (int i = 0; made < 299; ++i, ++made) {
      SceneObject* it = scene.createObject("Item" + std::to_string(i), &items->transform());
      it->transform().setLocalPosition({(i % 4) * 8.0f - 12, 0.5f, 8.0f + (i / 4) * 5.0f});
      it->setLayer(kTrigger);
      auto* b = it->addComponent<BoxCollider>();
      b->isTrigger = true;
      b->size = {1.2f, 1.2f, 1.2f};
      if (i % 2 == 0) spinning.push_back(it);
    }
    racer = scene.createObject("Player");
    racer->setLayer(kPlayer);
    racerSphere = racer->addComponent<SphereCollider>();
    racerSphere->radius = 1.5f;
    racerSphere->isTrigger = true;
    rival = scene.createObject("Enemy");
    rival->setLayer(kEnemy);
    auto* rs = rival->addComponent<SphereCollider>();
    rs->radius = 1.5f;
    rs->isTrigger = true;
    world->syncTransforms();
    world->updateContacts();
  }

  // What the rest of the frame changes: both racers move, the coins spin.
  void moveThings() {
    z += 0.16f;
    if (z > 360) z = 0;
    racer->transform().setLocalPosition({std::sin(z * 0.05f) * 14, 0, z});
    rival->transform().setLocalPosition({std::sin(z * 0.05f + 1) * 14, 0, z + 2});
    for (SceneObject* s : spinning) s->transform().setLocalEulerAngles({0, z * 90, 0});
  }

  void contactUpdate() {
    world->syncTransforms();
    world->updateContacts();
  }

  int racerQueries() {
    int work = 0;
    Vector3 p = racer->transform().position();
    RaycastHit hit;
    if (world->raycast(p + Vector3{0, 1, 0}, {0, -1, 0}, 100, layers::bit(kGround), hit, true)) ++work;
    Collider* found[4];
    const uint32_t masks[2] = {layers::bit(kSolid), layers::bit(kEnemy)};
    for (int m = 0; m < 2; ++m) {
      int n = world->overlapSphere(p, racerSphere->radius, found, 4, masks[m], m == 1);
      for (int i = 0; i < n; ++i) {
        Vector3 dir;
        float dist;
        if (PhysicsWorld::computePenetration(*racerSphere, p, Quaternion::identity(), *found[i],
                                             found[i]->transform().position(),
                                             found[i]->transform().rotation(), dir, dist))
          ++work;
      }
    }
    return work;
  }
};

void BM_RacerFrame(benchmark::State& state) {
  Course course;
  double hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    course.moveThings();
    state.ResumeTiming();
    course.contactUpdate();
    int work = course.racerQueries();
    benchmark::DoNotOptimize(work);
    hits += work;
  }
  state.counters["colliders"] = course.world->colliderCount();
  // Ground hits plus penetrations resolved, per frame.
  state.counters["hitsPerFrame"] = hits / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RacerFrame)->Unit(benchmark::kMicrosecond);

void BM_ContactUpdateOnly(benchmark::State& state) {
  Course course;
  for (auto _ : state) {
    state.PauseTiming();
    course.moveThings();
    state.ResumeTiming();
    course.contactUpdate();
  }
  state.counters["pairs"] = course.world->lastContactStats().candidatePairs;
  state.counters["tests"] = course.world->lastContactStats().shapeTests;
  state.counters["contacts"] = static_cast<double>(course.world->contactCount());
}
BENCHMARK(BM_ContactUpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_SyncOnly(benchmark::State& state) {
  Course course;
  for (auto _ : state) {
    state.PauseTiming();
    course.moveThings();
    state.ResumeTiming();
    course.world->syncTransforms();
  }
}
BENCHMARK(BM_SyncOnly)->Unit(benchmark::kMicrosecond);

void BM_SyncStill(benchmark::State& state) {
  Course course;
  for (auto _ : state) course.world->syncTransforms();
}
BENCHMARK(BM_SyncStill)->Unit(benchmark::kMicrosecond);

void BM_PauseCost(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PauseCost)->Unit(benchmark::kMicrosecond);

void BM_RacerQueriesOnly(benchmark::State& state) {
  Course course;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 8 == 0) {
      state.PauseTiming();
      course.moveThings();
      course.contactUpdate();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(course.racerQueries());
  }
}
BENCHMARK(BM_RacerQueriesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
