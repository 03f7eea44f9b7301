/*
 * Checks rays, sphere overlaps and penetration depths against positions worked out by hand. The
 * tests place colliders, change their shape or pose, call syncTransforms to bring the world up to
 * date, and then query through the physics functions. Those functions take no world argument, yet
 * they see the colliders of the fixture's scene. Penetration differs from the other queries in
 * taking both poses as arguments. The later tests cover bad input: a broken mesh, a ray that
 * starts inside a shape, and NaN values.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {
constexpr float kEps = 1e-3f;

void expectNear(Vector3 got, Vector3 want, float eps = kEps) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}
}  // namespace

// A ray straight down from y = 5 above each shape, with the height of the top it must meet.
TEST_F(PhysicsTest, RayDownHitsTheTopOfEachShape) {
  struct Case {
    const char* name;
    float top;
  };
  auto* s = sphere("sphere", {0, 0, 0}, 1);
  s->center = {0, 0.5f, 0};  // top at 1.5
  auto* b = box("box", {10, 0, 0}, {2, 2, 2});
  b->transform().setLocalScale({1, 2, 1});  // top at 2
  auto* k = place<CapsuleCollider>("capsule", {20, 0, 0});
  // The height counts both round caps, so the top is at 3 / 2 = 1.5 and not at 1.5 + 0.5.
  k->radius = 0.5f;
  k->height = 3;  // top at 1.5
  auto* r = box("rotated", {30, 0, 0}, {2, 2, 2});
  r->transform().setLocalEulerAngles({0, 0, 45});  // an edge on top at sqrt(2)
  auto* m = place<MeshCollider>("mesh", {35, 0.5f, -5});
  m->mesh = CollisionMesh::heightField(2, 2, 10, 10, {0, 0, 0, 0});  // flat at 0.5, x 35..45
  const Case cases[] = {
      {"sphere", 1.5f}, {"box", 2}, {"capsule", 1.5f}, {"rotated", std::sqrt(2.0f)}, {"mesh", 0.5f}};
  // Centres, sizes, scales and meshes were set after the colliders had been added, so the world
  // must take them in before the rays are cast.
  world.syncTransforms();
  // The shapes stand 10 apart in the order of the table, so x steps along with the cases; a
  // reordered table would aim at the wrong shape.
  float x = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    // The direction has length 2, yet the distance comes back in world units: 5 - 1.5 = 3.5 for
    // the sphere. The small z offset keeps the ray off the exact centre lines, such as the middle
    // of the mesh's single square cell.
    ASSERT_TRUE(physics::raycast({x, 5, 0.01f}, {0, -2, 0}, 100, layers::kAllLayers, hit));
    EXPECT_EQ(hit.collider->name(), c.name);
    EXPECT_NEAR(hit.distance, 5 - c.top, kEps);
    expectNear(hit.point, {x, c.top, 0.01f});
    // At z = 0.01 the sphere's normal leans by about 0.01, which the usual tolerance of 0.001
    // would reject.
    expectNear(hit.normal, {0, 1, 0}, 2e-2f);
    x += 10;
  }
}

TEST_F(PhysicsTest, RayKeepsToTheMaskAndItsLength) {
  box("upper", {0, 2, 0}, {4, 1, 4}, kSolid);
  box("lower", {0, 0, 0}, {4, 1, 4}, kGround);
  // Seen from y = 10, the tops are at distances 5.5 for this trigger, 7.5 for "upper" and 9.5 for
  // "lower". Each ray below must find the nearest one that its mask and trigger flag let through.
  auto* t = box("trigger", {0, 4, 0}, {4, 1, 4}, kGround);
  t->isTrigger = true;
  world.syncTransforms();
  RaycastHit hit;
  // The last argument says whether triggers count. Without them the ray passes the trigger, and
  // the mask makes it pass "upper" as well.
  ASSERT_TRUE(physics::raycast({0, 10, 0}, {0, -1, 0}, 100, layers::mask({"Ground"}), hit, false));
  EXPECT_EQ(hit.collider->name(), "lower");
  EXPECT_NEAR(hit.distance, 9.5f, kEps);
  ASSERT_TRUE(physics::raycast({0, 10, 0}, {0, -1, 0}, 100, layers::mask({"Ground"}), hit, true));
  EXPECT_EQ(hit.collider->name(), "trigger");
  ASSERT_TRUE(physics::raycast({0, 10, 0}, {0, -1, 0}, 100, layers::mask({"Solid", "Ground"}), hit, false));
  EXPECT_EQ(hit.collider->name(), "upper");
  // The top of "lower" is 9.5 away, so a ray of length 9 ends short of it.
  EXPECT_FALSE(physics::raycast({0, 10, 0}, {0, -1, 0}, 9, layers::mask({"Ground"}), hit, false));
  EXPECT_FALSE(physics::raycast({0, 10, 0}, {0, -1, 0}, 100, layers::mask({"Enemy"}), hit));
}

TEST_F(PhysicsTest, MovedAndDisabledCollidersAreSeenAfterTheSync) {
  auto* b = box("b", {0, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  // No sync comes before this ray: a newly added collider can be found at once.
  ASSERT_TRUE(physics::raycast({0, 5, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
  b->transform().setLocalPosition({3, 0, 0});
  world.syncTransforms();
  EXPECT_FALSE(physics::raycast({0, 5, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
  EXPECT_TRUE(physics::raycast({3, 5, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
  // Turning a collider off or on, or deactivating its object, shows in the next query without a
  // sync.
  b->setEnabled(false);
  EXPECT_FALSE(physics::raycast({3, 5, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
  b->setEnabled(true);
  EXPECT_TRUE(physics::raycast({3, 5, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
  b->object().setActive(false);
  EXPECT_FALSE(physics::raycast({3, 5, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
}

TEST_F(PhysicsTest, ChildCollidersFollowTheirParentsPoseAndScale) {
  SceneObject* parent = scene.createObject("parent");
  parent->transform().setLocalPosition({5, 0, 0});
  parent->transform().setLocalScale({2, 2, 2});
  SceneObject* child = scene.createObject("child", &parent->transform());
  // The parent's scale applies to the offset too: 5 + 2 * 1 = 7.
  child->transform().setLocalPosition({1, 0, 0});  // world x = 7
  auto* s = child->addComponent<SphereCollider>();
  s->radius = 0.5f;  // world radius 1
  world.syncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(physics::raycast({7, 5, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 1, kEps);
  // Half a turn about y flips the scaled offset of 2, so the child lands at 5 - 2 = 3.
  parent->transform().setLocalEulerAngles({0, 180, 0});  // child swings to x = 3
  world.syncTransforms();
  ASSERT_TRUE(physics::raycast({3, 5, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
  EXPECT_EQ(hit.collider, s);
  // A new parent, and then a move of the old one, which no longer carries the child.
  SceneObject* other = scene.createObject("other");
  other->transform().setLocalPosition({-20, 0, 0});
  // Passing false keeps the local pose, not the world pose: -20 + 1 = -19, and without the old
  // parent's scale of 2 the radius is 0.5 again.
  child->transform().setParent(&other->transform(), false);  // world x = -19, radius 0.5
  parent->transform().setLocalPosition({100, 0, 0});
  // The child has left this object, so destroying it must not take the child's collider along.
  scene.destroyImmediate(parent);
  world.syncTransforms();
  ASSERT_TRUE(physics::raycast({-19, 5, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, kEps);
  EXPECT_FALSE(physics::raycast({3, 5, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
}

TEST_F(PhysicsTest, OverlapSphereFiltersTriggersAndFillsTheBufferOldestFirst) {
  for (int i = 0; i < 5; ++i) {
    auto* c =
        sphere(std::string(1, 's').append(std::to_string(i)), {static_cast<float>(i), 0, 0}, 0.25f, kSolid);
    // Only s1 is a trigger. With triggers left out, the result closes up to s0, s2, s3, which is
    // why found[1] is "s2" below.
    c->isTrigger = (i == 1);
  }
  box("far", {20, 0, 0}, {1, 1, 1}, kSolid);
  box("ground", {0, -3, 0}, {50, 1, 50}, kGround);
  world.syncTransforms();
  Collider* found[8] = {};
  // Centre at x = 1.5, radius 1.5: touches s0 (edge at 0.25) to s3; s4's edge is at 3.75.
  int n = physics::overlapSphere({1.5f, 0, 0}, 1.5f, found, 8, layers::mask({"Solid"}), true);
  ASSERT_EQ(n, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(found[i]->name(), std::string(1, 's').append(std::to_string(i)));
  n = physics::overlapSphere({1.5f, 0, 0}, 1.5f, found, 8, layers::mask({"Solid"}), false);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(found[1]->name(), "s2");
  Collider* small[2] = {};
  // The result is the number of entries written, 2, and not the 4 that overlap. The oldest
  // colliders are the ones kept.
  EXPECT_EQ(physics::overlapSphere({1.5f, 0, 0}, 1.5f, small, 2, layers::mask({"Solid"}), true), 2);
  EXPECT_EQ(small[0]->name(), "s0");
  EXPECT_EQ(small[1]->name(), "s1");
  EXPECT_EQ(physics::overlapSphere({1.5f, 0, 0}, 1.5f, found, 8, layers::mask({"Enemy"}), true), 0);
  // A sphere inside a big box overlaps it.
  EXPECT_EQ(physics::overlapSphere({0, -3, 0}, 0.1f, found, 8, layers::mask({"Ground"}), true), 1);
}

// Penetration of a unit sphere against each shape, checked against values worked out by hand.
TEST_F(PhysicsTest, PenetrationOfASphereAgainstEachShape) {
  auto* a = sphere("a", {50, 50, 50}, 1);  // its own transform is not where the test places it
  auto* s = sphere("s", {0, 0, 0}, 1);
  auto* b = box("b", {0, 0, 0}, {2, 2, 2});
  auto* k = place<CapsuleCollider>("k", {0, 0, 0});
  // Half the height is 2, less the radius of 0.5, so the cap centres are at y = 1.5 and -1.5 and
  // the tips at 2 and -2. The side case gives 1 + 0.5 - 1.2 = 0.3 and the cap case 1 + 2 - 2.5 =
  // 0.5.
  k->radius = 0.5f;
  k->height = 4;
  auto* m = place<MeshCollider>("m", {0, 0, 0});
  m->mesh = CollisionMesh::heightField(2, 2, 20, 20, {0, 0, 0, 0});
  const float r2 = std::sqrt(2.0f);
  struct Case {
    const char* name;
    Collider* other;
    Vector3 at;          // sphere position
    Vector3 otherAt;     // other's position
    Vector3 otherEuler;  // other's rotation
    // The unit direction in which the first collider must move by the distance to come clear of
    // the other.
    Vector3 direction;
    float distance;
  };
  const Case cases[] = {
      {"sphere", s, {1.5f, 0, 0}, {0, 0, 0}, {}, {1, 0, 0}, 0.5f},
      {"box top", b, {0, 1.5f, 0}, {0, 0, 0}, {}, {0, 1, 0}, 0.5f},
      {"box moved", b, {3, 1.5f, 0}, {3, 0, 0}, {}, {0, 1, 0}, 0.5f},
      {"box turned", b, {1.8f, 0, 0}, {0, 0, 0}, {0, 45, 0}, {1, 0, 0}, 1 - (1.8f - r2)},
      {"capsule side", k, {1.2f, 0.5f, 0}, {0, 0, 0}, {}, {1, 0, 0}, 0.3f},
      {"capsule cap", k, {0, 2.5f, 0}, {0, 0, 0}, {}, {0, 1, 0}, 0.5f},
      {"mesh", m, {5, 0.6f, 5}, {0, 0, 0}, {}, {0, 1, 0}, 0.4f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 dir;
    float dist = -1;
    ASSERT_TRUE(physics::computePenetration(*a, c.at, Quaternion::identity(), *c.other, c.otherAt,
                                            Quaternion::euler(c.otherEuler), dir, dist));
    expectNear(dir, c.direction, 1e-2f);
    EXPECT_NEAR(dist, c.distance, 1e-2f);
  }
  Vector3 dir;
  // Starts at -1 to show that a miss also writes the distance, setting it to 0. The sphere reaches
  // down to x = 2 and the box ends at x = 1.
  float dist = -1;
  EXPECT_FALSE(physics::computePenetration(*a, {3, 0, 0}, {}, *b, {}, {}, dir, dist));
  EXPECT_EQ(dist, 0);
}

TEST_F(PhysicsTest, PenetrationUsesTheCollidersCentreAndScale) {
  auto* a = sphere("a", {}, 0.5f);
  // The pose is passed in with the call, but the scale still comes from the collider's own
  // transform.
  a->transform().setLocalScale({2, 2, 2});  // radius 1
  auto* b = box("b", {}, {2, 2, 2});
  b->center = {0, -1, 0};  // top at 0
  Vector3 dir;
  float dist = 0;
  // The sphere's lowest point is 0.75 - 1 = -0.25 and the box's top is -1 + 1 = 0, so the depth is
  // 0.25.
  ASSERT_TRUE(physics::computePenetration(*a, {0, 0.75f, 0}, {}, *b, {}, {}, dir, dist));
  expectNear(dir, {0, 1, 0});
  EXPECT_NEAR(dist, 0.25f, kEps);
}

TEST_F(PhysicsTest, AnInvalidMeshIsReportedAndFindsNothing) {
  LogCapture logs;
  auto* m = place<MeshCollider>("bad", {});
  auto mesh = std::make_shared<CollisionMesh>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}};
  // Index 2 has no vertex, as there are just two.
  mesh->triangles = {0, 1, 2};
  m->mesh = mesh;
  world.syncTransforms();
  // The second sync meets the same bad mesh and must not log it again; the count below stays 1.
  world.syncTransforms();
  EXPECT_EQ(std::count(logs.lines().begin(), logs.lines().end(),
                       "ERROR: MeshCollider on \"bad\" has no valid triangle mesh"),
            1);
  RaycastHit hit;
  EXPECT_FALSE(physics::raycast({0, 5, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
  // A new mesh replaces the bad one at the next sync. Its top is at 1, so the ray from y = 5
  // travels 4.
  m->mesh = CollisionMesh::box({2, 2, 2});
  world.syncTransforms();
  ASSERT_TRUE(physics::raycast({0, 5, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 4, kEps);
}

TEST_F(PhysicsTest, ARayStartingInsideAShapeDoesNotHitIt) {
  sphere("inside", {0, 0, 0}, 1);
  box("boxInside", {10, 0, 0}, {2, 2, 2});
  box("beyond", {0, -5, 0}, {2, 2, 2});
  world.syncTransforms();
  RaycastHit hit;
  // The ray starts at the centre of "inside", ignores that sphere and goes on to the box below.
  ASSERT_TRUE(physics::raycast({0, 0, 0}, {0, -1, 0}, 20, layers::kAllLayers, hit));
  EXPECT_EQ(hit.collider->name(), "beyond");
  EXPECT_FALSE(physics::raycast({10, 0, 0}, {0, 1, 0}, 20, layers::kAllLayers, hit));
}

TEST_F(PhysicsTest, BrokenNumbersFindNothingAndKeepTheLastGoodPose) {
  const float nan = std::nanf("");
  auto* b = box("b", {0, 0, 0}, {2, 2, 2});
  world.syncTransforms();
  RaycastHit hit;
  Collider* found[2];
  Vector3 dir;
  float dist = 0;
  EXPECT_FALSE(physics::raycast({0, nan, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
  EXPECT_FALSE(physics::raycast({0, 5, 0}, {0, nan, 0}, 10, layers::kAllLayers, hit));
  EXPECT_EQ(physics::overlapSphere({nan, 0, 0}, 1, found, 2), 0);
  EXPECT_EQ(physics::overlapSphere({0, 0, 0}, nan, found, 2), 0);
  EXPECT_FALSE(physics::computePenetration(*b, {nan, 0, 0}, {}, *b, {}, {}, dir, dist));
  // The sync must refuse this position and leave the collider at the origin, where the last ray
  // still finds it. The contact update has to get through the same state.
  b->transform().setLocalPosition({nan, 0, 0});
  world.syncTransforms();
  world.updateContacts();
  EXPECT_TRUE(physics::raycast({0, 5, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
}
