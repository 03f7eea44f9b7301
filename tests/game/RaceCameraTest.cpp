// The race camera: the menu pose, the follow that catches up over 4 s, the shake, and the view
// the template gives the player of the course ahead.
#include <gtest/gtest.h>

#include <cmath>

#include "../support/HeadlessGame.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "src/core/clGameData.h"
#include "src/race/clMainCamera.h"

using engine::Vector3;

namespace {

class RaceCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clGameData::pPlayer = {};
    engine::random::seed(7);
    auto obj = game.instantiate("Cameras/MainCamera");
    ASSERT_TRUE(obj);
    cam = obj->getComponent<clMainCamera>();
    ASSERT_NE(cam, nullptr);
    game.step();  // first frame: Idle, enabled
  }
  void TearDown() override { clGameData::pPlayer = {}; }

  Vector3 position() const { return cam->transform().position(); }
  static void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }

  testing_support::HeadlessGame game;
  clMainCamera* cam = nullptr;
};

TEST_F(RaceCameraTest, RegistersItselfAndResetsToTheMenuPose) {
  ASSERT_TRUE(clGameRefs::pMainCamera);
  EXPECT_EQ(clGameRefs::pMainCamera->pScript.get(), cam);
  EXPECT_EQ(engine::time().targetFrameRate, 60);
  cam->transform().setPosition({5, 1, 2});
  cam->transform().setEulerAngles({10, 20, 0});
  cam->pSpeedTime = 3;
  cam->mSetCtrlToFollow();
  cam->mResetToMenu();
  expectNear(position(), {0, 22.76f, -27.4f});
  expectNear(cam->transform().eulerAngles(), {45, 0, 0}, 1e-3f);
  EXPECT_EQ(cam->pSpeedTime, 0);
  EXPECT_EQ(cam->pPrgCtrl, clMainCamera::enPrgCtrl::Idle);
}

TEST_F(RaceCameraTest, FollowChasesSlowlyThenSitsOnTheTargetFromFourSeconds) {
  cam->mResetToMenu();
  clGameData::pPlayer.pPosition = {3, 5, -40};  // the height of the racer does not matter
  const Vector3 target = {3, 22.76f, -40 - 27.4f};
  cam->mSetCtrlToFollow();
  game.step(60);  // 1 s: fraction 0.25, still on the way
  EXPECT_GT(position().z, target.z + 1);
  EXPECT_LT(position().z, -27.4f);
  EXPECT_NEAR(position().y, 22.76f, 1e-4f);
  game.step(181);  // past 4 s: the fraction is 1
  expectNear(position(), target);
  clGameData::pPlayer.pPosition = {-2, 9, -80};  // from now on it sits on the target every frame
  game.step();
  expectNear(position(), {-2, 22.76f, -80 - 27.4f});
  EXPECT_EQ(cam->transform().rotation(), engine::Quaternion::euler(45, 0, 0));
}

TEST_F(RaceCameraTest, OnlyFollowModeMovesTheCamera) {
  cam->mResetToMenu();
  clGameData::pPlayer.pPosition = {4, 0, -60};
  for (auto mode :
       {&clMainCamera::mSetCtrlToIdle, &clMainCamera::mSetCtrlToMove, &clMainCamera::mResetToGame}) {
    (cam->*mode)();
    game.step(30);
    expectNear(position(), clMainCamera::cDEFAULT_MAIN_MENU_POSITION);
  }
}

TEST_F(RaceCameraTest, ShakeWaitsItsDelayDecaysEachFrameAndRestoresTheRotation) {
  cam->mResetToMenu();
  const engine::Quaternion start = cam->transform().rotation();
  cam->mSetShake(2, 0.3f, 0.1f, 0.25f);
  cam->mSetShake(1, 5.0f, 0.01f, 0);  // ignored: a shake is running
  EXPECT_EQ(cam->pShake.pType, 2);
  EXPECT_FLOAT_EQ(cam->pShake.pIntensity, 0.3f);
  game.step(14);  // inside the delay: nothing moves
  expectNear(position(), clMainCamera::cDEFAULT_MAIN_MENU_POSITION, 0);
  EXPECT_FLOAT_EQ(cam->pShake.pIntensity, 0.3f);
  game.step(2);  // the delay is over: one shaking frame at least
  EXPECT_LT(cam->pShake.pIntensity, 0.3f - 0.05f);
  EXPECT_NE(position(), clMainCamera::cDEFAULT_MAIN_MENU_POSITION);
  EXPECT_NE(cam->transform().rotation(), start);
  game.step(5);  // intensity spent: rotation back, shake over
  EXPECT_FALSE(cam->pShake.pEnabled);
  EXPECT_EQ(cam->transform().rotation(), start);
  cam->mSetShake(1, 0);  // a new shake may start now, with the default strength
  EXPECT_TRUE(cam->pShake.pEnabled);
  EXPECT_FLOAT_EQ(cam->pShake.pIntensity, 0.3f);
  EXPECT_FLOAT_EQ(cam->pShake.pDecay, 0.02f);
}

// The camera stands ahead of the racer and looks back at it: the course the racer paddles into
// lies between the camera and the racer, in the lower part of the picture.
TEST_F(RaceCameraTest, TheFollowViewShowsTwoSecondsOfCourseAheadAtCruisingSpeed) {
  const Vector3 racer = {0, 0, -80};  // racers float at y 0
  cam->transform().setPosition({racer.x, 22.76f, racer.z + cam->pDistZ});
  engine::Camera& c = *cam->pCamera;
  auto inView = [&](Vector3 p) {
    Vector3 v = c.worldToViewportPoint(p);
    return v.z > c.nearClipPlane && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
  };
  const float cruise = 10.0f, seconds = 2.0f;
  EXPECT_TRUE(inView(racer));
  EXPECT_TRUE(inView(racer + Vector3{0, 0, -cruise * seconds}));
  EXPECT_TRUE(inView(racer + Vector3{-3, 0, -cruise * seconds}));  // and around the racer's line
  EXPECT_TRUE(inView(racer + Vector3{3, 0, -cruise * seconds}));
  EXPECT_GT(c.worldToViewportPoint(racer).y, c.worldToViewportPoint(racer + Vector3{0, 0, -10}).y);
}

// With the racer pressed against a bank the camera swings only part of the way: the racer, the
// river's middle and the course ahead all stay in the picture, on the game's window and on a
// narrow phone screen.
TEST_F(RaceCameraTest, AgainstABankTheCameraKeepsTheRacerAndTheRiverAheadInView) {
  engine::Camera& c = *cam->pCamera;
  for (float aspect : {576.0f / 768.0f, 390.0f / 844.0f}) {
    for (float bankX : {-11.0f, 11.0f}) {
      SCOPED_TRACE(testing::Message() << "aspect " << aspect << ", racer at x " << bankX);
      c.setAspect(aspect);
      cam->mResetToMenu();
      cam->mSetCtrlToFollow();
      const Vector3 racer = {bankX, 0, -80};
      clGameData::pPlayer.pPosition = racer;
      game.step(300);  // past the 4 s catch-up
      EXPECT_LE(std::fabs(position().x), clMainCamera::cSWING_LIMIT_X + 1e-3f);
      auto inView = [&](Vector3 p, float margin) {
        Vector3 v = c.worldToViewportPoint(p);
        return v.z > c.nearClipPlane && v.x >= margin && v.x <= 1 - margin && v.y >= 0 && v.y <= 1;
      };
      EXPECT_TRUE(inView(racer, 0.1f)) << "the racer";
      EXPECT_TRUE(inView({0, 0, racer.z - 20}, 0)) << "the river's middle two seconds ahead";
      EXPECT_TRUE(inView({racer.x, 0, racer.z - 10}, 0)) << "the racer's own line a second ahead";
    }
  }
  c.resetAspect();
}

}  // namespace
