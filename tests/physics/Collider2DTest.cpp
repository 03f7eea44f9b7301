/*
 * Checks which 2D collider a point query picks when shapes are scaled, turned, stacked in depth or
 * put on different layers. The tests place colliders through the physics fixture and ask for the
 * name found at a point, with no scene step or sync between a change and the query. Depth comes
 * from the z position, although the shapes themselves are flat.
 */
#include "PhysicsFixture.h"

using namespace physics_test;

namespace {
class Point2DTest : public PhysicsTest {
 protected:
  template <class C>
  C* at(const std::string& name, Vector3 p, int layer = layers::kUI) {
    return place<C>(name, p, layer);
  }
  // Gives an empty string when nothing is hit, so misses can stand in the same tables as hits.
  std::string hitName(Vector2 p, uint32_t mask = layers::kAllLayers) {
    Collider2D* c = physics2d::overlapPoint(p, mask);
    return c ? c->name() : "";
  }
};
}  // namespace

TEST_F(Point2DTest, ShapesHoldTheirPoints) {
  auto* b = at<BoxCollider2D>("box", {0, 0, 0});
  b->size = {2, 1};
  b->offset = {1, 0};  // x 0..2, y -0.5..0.5
  auto* c = at<CircleCollider2D>("circle", {10, 0, 0});
  c->radius = 1;
  // The larger of the x and y scales sets the radius: 1 * 2 = 2. So (10, 1.9) hits although the y
  // scale is 0.5.
  c->transform().setLocalScale({2, 0.5f, 1});  // stays round, radius 2
  auto* p = at<PolygonCollider2D>("triangle", {20, 0, 0});
  // The long side is x + y = 4 from the corner at (20, 0). Point (22, 2) lies right on it and
  // counts as inside; (22.1, 2.1) sums to 4.2 and misses.
  p->points = {{0, 0}, {4, 0}, {0, 4}};
  auto* r = at<BoxCollider2D>("turned", {30, 0, 0});
  r->size = {4, 0.5f};
  // The box now covers x 29.75..30.25 and y -2..2.
  r->transform().setLocalEulerAngles({0, 0, 90});  // now tall and thin
  struct Case {
    Vector2 point;
    const char* want;
  };
  const Case cases[] = {{{1.9f, 0.4f}, "box"},  {{-0.1f, 0}, ""},    {{11.9f, 0}, "circle"},
                        {{10, 1.9f}, "circle"}, {{12.1f, 0}, ""},    {{21, 1}, "triangle"},
                        {{22, 2}, "triangle"},  {{22.1f, 2.1f}, ""}, {{30, 1.9f}, "turned"},
                        {{31, 0}, ""}};
  for (auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.point.x) + "," + std::to_string(k.point.y));
    EXPECT_EQ(hitName(k.point), k.want);
  }
}

TEST_F(Point2DTest, NearestToTheCameraWinsThenTheNewest) {
  auto* back = at<BoxCollider2D>("back", {0, 0, 5});
  back->size = {10, 10};
  // By default the query looks along +z, so z = -1 is nearer than z = 5.
  auto* front = at<CircleCollider2D>("front", {0, 0, -1});
  front->radius = 1;
  EXPECT_EQ(hitName({0, 0}), "front");
  EXPECT_EQ(hitName({3, 3}), "back");
  // Looking the other way, the far side is nearest.
  EXPECT_EQ(world.overlapPoint2D({0, 0}, layers::kAllLayers, Vector3::back())->name(), "back");
  auto* same = at<BoxCollider2D>("same", {0, 0, -1});
  EXPECT_EQ(hitName({0, 0}), "same");  // equal depth: created later
  same->setEnabled(false);
  EXPECT_EQ(hitName({0, 0}), "front");
  front->object().setActive(false);
  EXPECT_EQ(hitName({0, 0}), "back");
}

TEST_F(Point2DTest, TheLayerMaskNarrowsTheQuery) {
  at<BoxCollider2D>("menu", {0, 0, -2}, layers::kUI);
  at<BoxCollider2D>("carousel", {0, 0, 0}, kSwipeControl);
  EXPECT_EQ(hitName({0, 0}), "menu");
  EXPECT_EQ(hitName({0, 0}, layers::mask({"SwipeControl"})), "carousel");
  EXPECT_EQ(hitName({0, 0}, layers::mask({"Enemy"})), "");
}
