// The position component springing a menu element between its showing and hidden places, the
// aspect scaling of its x offsets, its delay and its errors; the tall-screen offset.
#include <gtest/gtest.h>

#include "../support/HeadlessGame.h"
#include "engine/platform/Log.h"
#include "src/ui/clMenuCamera.h"
#include "src/ui/clMenuFitToWidth.h"
#include "src/ui/clMenuOffsetComponent.h"
#include "src/ui/clMenuPositionComponent.h"

using engine::Vector3;

namespace {

class MenuPositionTest : public ::testing::Test {
 protected:
  // The camera has to exist before an element is made: the position component looks for it in its
  // creation hooks and, without it, does not read its offsets.
  void SetUp() override {
    auto cam = game.instantiate("Cameras/MenuCamera");
    ASSERT_TRUE(cam);
    camera = cam->getComponent<engine::Camera>();
  }
  // The flag is static and would otherwise make later tests run as if on a tall screen.
  void TearDown() override { clMenuCamera::isIphoneX = false; }

  // An element built as templates build it: fields first, then the creation hooks.
  clMenuPositionComponent* element(Vector3 aShow, Vector3 aHide, bool aHidden, bool aWorld = false,
                                   bool aSpring = true) {
    engine::SceneObject* o = game.scene().createObject("Element");
    // Inactive while it is put together, so the hooks wait for setActive(true). On an active
    // object they would run inside addComponent and place the element by default field values.
    o->setActive(false);
    if (aSpring) o->addComponent<clSpring2D>();
    auto* p = o->addComponent<clMenuPositionComponent>();
    p->showingPosition = aShow;
    p->hiddenPosition = aHide;
    p->isHidding = aHidden;
    p->useWorldPosition = aWorld;
    o->setActive(true);
    return p;
  }
  static Vector3 at(clMenuPositionComponent* p) { return p->transform().localPosition(); }

  testing_support::HeadlessGame game;
  engine::Camera* camera = nullptr;
};

TEST_F(MenuPositionTest, StartsWhereAskedAndSpringsToTheOtherPlaceLandingExactly) {
  auto* p = element({1, 2, 3}, {1, 7, 3}, true);
  EXPECT_EQ(at(p), Vector3(1, 7, 3));
  EXPECT_FALSE(p->IsIdle());  // the snap counts until the first update
  game.step();
  EXPECT_TRUE(p->IsIdle());
  p->SpringToShowingPosition(0);
  game.step(5);
  // Five frames in, y is strictly between 7 and 2, which shows a movement and not a jump.
  EXPECT_LT(at(p).y, 7);
  EXPECT_GT(at(p).y, 2);
  EXPECT_EQ(at(p).z, 3);
  game.step(120);
  EXPECT_TRUE(p->IsIdle());
  // Exact equality: the component ends by setting the target itself, since a spring alone would
  // only come close to it.
  EXPECT_EQ(at(p), Vector3(1, 2, 3));
  EXPECT_TRUE(p->IsNearEnough());
}

TEST_F(MenuPositionTest, ADelayHoldsTheElementStillButBusy) {
  auto* p = element({0, 0, 0}, {0, 5, 0}, false);
  game.step();
  p->SpringToHiddenPosition(0.1f);
  // The delay of 0.1 s is six frames long. After 5 frames (0.083 s) nothing has moved, after 7
  // (0.117 s) it has; a waiting element counts as busy, so whoever waits for IsIdle does not take
  // the delay for the end.
  game.step(5);  // 5/60 s < 0.1 s
  EXPECT_EQ(at(p), Vector3(0, 0, 0));
  EXPECT_FALSE(p->IsIdle());
  game.step(2);
  EXPECT_GT(at(p).y, 0);
}

TEST_F(MenuPositionTest, WorldPositionsScaleTheXOffsetsWithTheAspect) {
  // 0.5 / 0.7496617 is about 0.667, so a showing x of 3 becomes 2.001 and a hidden x of -6 becomes
  // -4.002. Without useWorldPosition the offsets are used as they are.
  camera->setAspect(0.5f);
  auto* world = element({3, 1, 0}, {-6, 1, 0}, false, true);
  EXPECT_NEAR(world->pWorkingShowingPosition.x, 3 * 0.5f / 0.7496617f, 1e-4f);
  EXPECT_NEAR(world->pWorkingHiddenPosition.x, -6 * 0.5f / 0.7496617f, 1e-4f);
  EXPECT_NEAR(at(world).x, 2.001f, 1e-3f);
  auto* local = element({3, 1, 0}, {-6, 1, 0}, false, false);
  EXPECT_EQ(local->pWorkingShowingPosition.x, 3);
  // A later change has to reach the working copy as well, because that is where the checks find
  // the place the element will go to.
  local->ChangeHiddenPosition({-2, 4, 0});
  EXPECT_EQ(local->pWorkingHiddenPosition, engine::Vector2(-2, 4));
}

TEST_F(MenuPositionTest, MissingSpringOrCameraIsLoggedAndTheElementStays) {
  engine::LogCapture log;
  auto* p = element({0, 1, 0}, {0, 5, 0}, false, false, false);
  EXPECT_TRUE(log.contains("ERROR: No spring component attached!"));
  p->SpringToHiddenPosition(0);
  game.step(30);
  EXPECT_EQ(at(p), Vector3(0, 1, 0));

  game.scene().destroyImmediate(&clGameRefs::pMenuCamera->pObject->transform().object());
  // Emptied so that the next match can only come from the second element.
  log.clear();
  auto* lost = element({2, 1, 0}, {2, 5, 0}, false);
  EXPECT_TRUE(log.contains("ERROR: No menu Camera Found!"));
  EXPECT_EQ(lost->pWorkingShowingPosition.x, 0);  // the offsets were not read
}

TEST_F(MenuPositionTest, TheTallScreenOffsetMovesOnceAlongTheElementsOwnAxes) {
  for (bool tall : {false, true}) {
    clMenuCamera::isIphoneX = tall;
    engine::SceneObject* o = game.scene().createObject("Offset");
    o->transform().setPosition({1, 1, 0});
    o->transform().setEulerAngles({0, 0, 90});
    o->addComponent<clMenuOffsetComponent>()->iPhoneX = {0, -0.5f, 0};
    // Turned by 90 degrees, the local offset (0, -0.5) points to (0.5, 0) in the world, so x goes
    // from 1 to 1.5. Applied in each of the three frames it would reach 2.5.
    game.step(3);
    Vector3 p = o->transform().position();
    EXPECT_NEAR(p.x, tall ? 1.5f : 1.0f, 1e-5f);  // its local down is the world's +x
    EXPECT_NEAR(p.y, 1, 1e-5f);
  }
}

TEST_F(MenuPositionTest, FitToWidthShrinksOnNarrowViewsAndNeverGrows) {
  engine::SceneObject* o = game.scene().createObject("Bar");
  o->transform().setLocalScale({2, 2, 1});
  o->addComponent<clMenuFitToWidth>();  // laid out for 7.5 units: ortho size 5 at 3:4
  struct Case {
    float aspect, scale;
  };
  // The view is 10 * aspect units wide: 0.5625 gives 5.625 / 7.5 = 0.75 and 0.375 gives 0.5, while
  // 1.6 gives 16 units and is held at 1. The return to 1 after 0.75 shows that the scale is worked
  // out from the starting scale and does not build up from frame to frame.
  for (Case c : {Case{0.75f, 1}, Case{0.5625f, 0.75f}, Case{1.6f, 1}, Case{0.375f, 0.5f}}) {
    camera->setAspect(c.aspect);
    game.step();
    EXPECT_NEAR(o->transform().localScale().x, 2 * c.scale, 1e-5f) << c.aspect;
    EXPECT_NEAR(o->transform().localScale().z, c.scale, 1e-5f) << c.aspect;
  }
}

}  // namespace
