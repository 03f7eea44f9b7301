/*
 * Checks how cameras turn screen points into world points and back, which camera is the main one
 * and in what order they are listed, and that scenes keep their lists and clocks apart. Each test
 * builds its own TestScene, adds cameras to it and queries them directly, with expected values
 * worked out by hand; only the last test steps frames. A screen point is in pixels from the bottom
 * left, with z as the distance in front of the camera. The static lists answer for the current
 * scene unless another scene is passed.
 */
#include <gtest/gtest.h>

#include "RenderSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {
void expectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}
}  // namespace

TEST(Camera, ScreenAndWorldRoundTripForBothKinds) {
  render_test::TestScene ts(RenderMode::Headless, 576, 768);
  struct Case {
    bool ortho;
    Vector3 pos, euler;
  } cases[] = {
      {false, {0, 22.76f, -27.4f}, {45, 0, 0}},
      {false, {3, 1, -2}, {10, 30, 5}},
      {true, {0, 0, -10}, {0, 0, 0}},
      {true, {5, -2, 1}, {0, 90, 0}},
  };
  for (const Case& c : cases) {
    SceneObject* o = ts.make("Cam", c.pos);
    o->transform().setEulerAngles(c.euler);
    auto* cam = o->addComponent<Camera>();
    cam->orthographic = c.ortho;
    for (Vector3 s : {Vector3{0, 0, 5}, Vector3{288, 384, 12}, Vector3{576, 768, 1}, Vector3{100, 700, 40}}) {
      Vector3 w = cam->screenToWorldPoint(s);
      // The tolerance grows with depth, from 0.002 at depth 1 to 0.08 at depth 40, because
      // rounding errors grow with the size of the numbers.
      expectNear(cam->worldToScreenPoint(w), s, 2e-3f * std::max(1.0f, s.z),
                 c.ortho ? "ortho" : "perspective");
    }
    for (Vector3 w : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-4, 1, 20}}) {
      Vector3 s = cam->worldToScreenPoint(w);
      // A point at or behind the near plane has no screen point that leads back to it, so only
      // points in front are tried.
      if (s.z <= cam->nearClipPlane) continue;
      expectNear(cam->screenToWorldPoint(s), w, 1e-3f, "world");
    }
    ts.scene->destroyImmediate(o);
  }
}

TEST(Camera, OrthographicViewSpansSizeAndAspect) {
  render_test::TestScene ts(RenderMode::Headless, 576, 768);
  auto* cam = ts.make("Menu", {0, 0, -10})->addComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 5;
  EXPECT_FLOAT_EQ(cam->aspect(), 0.75f);
  expectNear(cam->screenToWorldPoint({288, 384, 10}), {0, 0, 0}, 1e-4f, "centre");
  // The size is half the view's height, so the edges lie 5 up and down and 5 * 0.75 = 3.75 to the
  // sides. Depth 10 from a camera at z -10 lands on z 0.
  expectNear(cam->screenToWorldPoint({0, 0, 10}), {-3.75f, -5, 0}, 1e-4f, "bottom left");
  expectNear(cam->screenToWorldPoint({576, 768, 10}), {3.75f, 5, 0}, 1e-4f, "top right");
  // A perspective camera with 90 degrees sees a half height equal to the distance.
  auto* p = ts.make("Persp")->addComponent<Camera>();
  p->fieldOfView = 90;
  expectNear(p->screenToWorldPoint({288, 768, 4}), {0, 4, 4}, 1e-4f, "top edge");
  Ray r = p->screenPointToRay({288, 384, 0});
  expectNear(r.direction, {0, 0, 1}, 1e-5f, "centre ray");
}

TEST(Camera, MainIsTheTaggedOneAndCamerasSortByDepth) {
  render_test::TestScene ts;
  auto* a = ts.make("A")->addComponent<Camera>();
  a->depth = 2;
  auto* b = ts.make("B")->addComponent<Camera>();
  b->depth = -1;
  // The tag alone decides: the other camera was made first and has the higher depth.
  b->object().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), b);
  auto all = Camera::allCameras();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], b);
  // An inactive tagged camera does not count, and the untagged one does not step in for it.
  b->object().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, EachSceneKeepsItsOwnCamerasLightsRenderersAndClock) {
  // Held by pointer so that it can be destroyed while the second scene is still in use.
  auto first = std::make_unique<render_test::TestScene>();
  Camera* firstCam = first->make("Cam")->addComponent<Camera>();
  first->make("Sun")->addComponent<Light>();
  first->make("Box")->addComponent<MeshRenderer>();
  first->step(3);

  render_test::TestScene second;  // now the current scene
  EXPECT_EQ(engine::time().frameCount, 0);
  EXPECT_TRUE(Camera::allCameras().empty());
  EXPECT_EQ(Light::active(), nullptr);
  EXPECT_TRUE(Renderer::all().empty());
  Camera* secondCam = second.make("Cam")->addComponent<Camera>();
  second.step();
  EXPECT_EQ(first->scene->time().frameCount, 3);
  EXPECT_EQ(Camera::allCameras(*first->scene), std::vector<Camera*>{firstCam});
  EXPECT_EQ(Renderer::all(*first->scene).size(), 1u);

  first.reset();  // tearing one scene down leaves the other's lists and clock alone
  EXPECT_EQ(Camera::allCameras(*second.scene), std::vector<Camera*>{secondCam});
  EXPECT_EQ(second.scene->time().frameCount, 1);
  second.step();
  EXPECT_EQ(second.scene->time().frameCount, 2);
}
