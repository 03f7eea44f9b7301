/*
 * Checks that colliders can be built from JSON templates and that a physics world counts the right
 * ones. Registering the component types comes first, then parsing, then instantiating, which fills
 * in the fields and enters the enabled colliders in the fixture's world. The last test goes the
 * other way round and installs a world in a scene that already holds colliders.
 */
#include "PhysicsFixture.h"
#include "engine/resources/Template.h"

using namespace physics_test;

namespace {
class ColliderTemplateTest : public PhysicsTest {
 protected:
  // The templates refer to colliders by type name, so the names must be registered before a
  // template is instantiated.
  void SetUp() override { registerPhysicsComponents(); }
};
}  // namespace

TEST_F(ColliderTemplateTest, TemplatesConfigureEveryColliderType) {
  auto t = parseTemplate(R"({ "name": "Piece", "layer": "Solid", "components": [
      { "type": "SphereCollider", "center": [0, 1, 0], "radius": 2, "isTrigger": true },
      { "type": "BoxCollider", "size": [1, 2, 3], "enabled": false },
      { "type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": 2 },
      { "type": "MeshCollider", "mesh": { "heightField": { "rows": 2, "columns": 3, "cell": [1, 2],
                                                            "heights": [0, 0, 0, 1, 1, 1] } } },
      { "type": "BoxCollider2D", "offset": [1, 1], "size": [3, 4] },
      { "type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]] } ] })",
                         "Piece.json");
  ASSERT_TRUE(t);
  Ref<SceneObject> o = instantiate(*t);
  ASSERT_TRUE(o);
  auto* s = o->getComponent<SphereCollider>();
  EXPECT_EQ(s->radius, 2);
  EXPECT_TRUE(s->isTrigger);
  EXPECT_EQ(s->center, Vector3(0, 1, 0));
  EXPECT_FALSE(o->getComponent<BoxCollider>()->enabled());
  EXPECT_EQ(o->getComponent<CapsuleCollider>()->direction, 2);
  auto* m = o->getComponent<MeshCollider>();
  ASSERT_TRUE(m->mesh);
  // Two rows of three points make 1 * 2 = 2 cells; with two triangles each and three indices per
  // triangle that is 12.
  EXPECT_EQ(m->mesh->triangles.size(), 12u);
  // Vertices run row by row, so number 5 is row 1, column 2: x = 2 * 1, height 1, z = 1 * 2.
  EXPECT_EQ(m->mesh->vertices[5], Vector3(2, 1, 2));
  EXPECT_EQ(o->getComponent<BoxCollider2D>()->size, Vector2(3, 4));
  EXPECT_EQ(o->getComponent<PolygonCollider2D>()->points.size(), 3u);
  // The sphere, the capsule and the mesh. The box is disabled and does not count, and 2D colliders
  // have a count of their own.
  EXPECT_EQ(world.colliderCount(), 3);
  EXPECT_EQ(world.collider2DCount(), 2);
}

TEST_F(ColliderTemplateTest, ABadMeshIsALoadError) {
  LogCapture logs;
  auto t = parseTemplate(R"({ "name": "Bad", "components": [
      { "type": "MeshCollider", "mesh": { "vertices": [[0, 0, 0]], "triangles": [0, 1, 2] } } ] })",
                         "Bad.json");
  std::string error;
  // The message is filled in by instantiate. If parsing gave no template, the error would stay
  // empty and the last check would fail.
  Ref<SceneObject> o = t ? instantiate(*t, nullptr, &error) : Ref<SceneObject>();
  EXPECT_FALSE(o);
  EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
}

TEST_F(ColliderTemplateTest, AWorldInstalledLateAdoptsEnabledColliders) {
  Scene other;
  SceneObject* a = other.createObject("a");
  a->addComponent<SphereCollider>();
  SceneObject* b = other.createObject("b");
  b->addComponent<SphereCollider>()->setEnabled(false);
  PhysicsWorld& w = installPhysics(other);
  // A second install returns the world already there instead of making another.
  EXPECT_EQ(&installPhysics(other), &w);
  EXPECT_EQ(w.colliderCount(), 1);
  RaycastHit hit;
  EXPECT_TRUE(w.raycast({0, 5, 0}, {0, -1, 0}, 10, layers::kAllLayers, hit));
  // Hands the current scene back to the fixture while the other scene is still alive.
  scene.makeCurrent();
}
