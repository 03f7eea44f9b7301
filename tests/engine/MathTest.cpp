/*
 * Pins the conventions of the math types with worked values: angles in degrees, +z forward, +y up,
 * +x right. Rotations are mostly judged by where they send a vector or by the angles read back,
 * and vectors are compared per component within a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

using namespace engine;

namespace {
void expectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Quaternion, EulerAppliesZThenXThenY) {
  Quaternion q = Quaternion::euler(30, 45, 60);
  EXPECT_NEAR(q.x, 0.3919f, 1e-4f);
  EXPECT_NEAR(q.y, 0.2006f, 1e-4f);
  EXPECT_NEAR(q.z, 0.3604f, 1e-4f);
  EXPECT_NEAR(q.w, 0.8224f, 1e-4f);
  // The z turn leaves forward alone, the x turn of 30 gives (0, -0.5, 0.866), and the y turn of 45
  // splits 0.866 into 0.6124 on x and z. Another order would give another vector.
  expectNear(q * Vector3::forward(), {0.6124f, -0.5f, 0.6124f});
  expectNear(q.eulerAngles(), {30, 45, 60});
}

TEST(Quaternion, DirectionsOfCommonPoses) {
  struct Case {
    Vector3 euler, forward;
  } cases[] = {
      {{0, 90, 0}, {1, 0, 0}},
      {{45, 0, 0}, {0, -0.7071f, 0.7071f}},  // the menu camera's pose
      {{0, 180, 0}, {0, 0, -1}},
      {{-90, 0, 0}, {0, 1, 0}},
  };
  for (auto& c : cases) expectNear(Quaternion::euler(c.euler) * Vector3::forward(), c.forward);
}

TEST(Quaternion, EulerReadBackStaysInZeroTo360) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{-30, 0, 0}, {330, 0, 0}}, {{0, -90, 0}, {0, 270, 0}}, {{10, 370, -5}, {10, 10, 355}},
      {{0, 0, 0}, {0, 0, 0}},     {{90, 30, 0}, {90, 30, 0}},  // gimbal lock folds into y
  };
  for (auto& c : cases) {
    Vector3 e = Quaternion::euler(c.in).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    // The comparison does not wrap, so 359.99 for an expected 0 fails. Near 90 degrees of pitch
    // the sine is flat and a tiny float error becomes a larger angle error, hence the wider
    // tolerance.
    expectNear(e, c.out, 0.05f);
  }
}

TEST(Quaternion, LookRotationPointsForwardWithUpKept) {
  Vector3 dir = Vector3(1, -1, 2).normalized();
  Quaternion q = Quaternion::lookRotation(dir);
  expectNear(q * Vector3::forward(), dir);
  // A right vector at right angles to world up means the view has no roll.
  EXPECT_NEAR(Vector3::dot(q * Vector3::right(), Vector3::up()), 0.0f, 1e-4f);
  expectNear(Quaternion::lookRotation({1, 0, 0}).eulerAngles(), {0, 90, 0});
  // Straight up or zero: stays well defined.
  expectNear(Quaternion::lookRotation({0, 1, 0}) * Vector3::forward(), {0, 1, 0});
  EXPECT_EQ(Quaternion::lookRotation({0, 0, 0}), Quaternion::identity());
}

TEST(Quaternion, SlerpAngleAndInverse) {
  Quaternion a = Quaternion::euler(0, 0, 0), b = Quaternion::euler(0, 90, 0);
  expectNear(Quaternion::slerp(a, b, 0.5f).eulerAngles(), {0, 45, 0});
  expectNear(Quaternion::slerp(a, b, 2.0f).eulerAngles(), {0, 90, 0});  // t is clamped
  EXPECT_NEAR(Quaternion::angle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::angle(b, b), 0.0f, 1e-3f);
  Quaternion q = Quaternion::euler(12, 34, 56);
  expectNear((Quaternion::inverse(q) * q) * Vector3(1, 2, 3), {1, 2, 3});
  // The step is in degrees: 30 of the 90 between a and b.
  expectNear(Quaternion::rotateTowards(a, b, 30).eulerAngles(), {0, 30, 0});
}

TEST(Mathf, ScalarHelpers) {
  EXPECT_FLOAT_EQ(mathf::lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(mathf::lerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_FLOAT_EQ(mathf::smoothStep(0, 10, 0.5f), 5);
  // The weight is 3t² - 2t³: 0.1875 - 0.03125 = 0.15625 at t = 0.25.
  EXPECT_FLOAT_EQ(mathf::smoothStep(2, 4, 0.25f), 2 + 2 * 0.15625f);
  EXPECT_FLOAT_EQ(mathf::smoothStep(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(mathf::moveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(mathf::moveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(mathf::moveTowards(0, -10, 3), -3);
  EXPECT_FLOAT_EQ(mathf::repeat(370, 360), 10);
  // Unlike fmod, which keeps the sign and would give -30, the result wraps into the range.
  EXPECT_FLOAT_EQ(mathf::repeat(-30, 360), 330);
  EXPECT_FLOAT_EQ(mathf::clamp(5.0f, 0.0f, 1.0f), 1);
  EXPECT_TRUE(mathf::approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(mathf::approximately(1.0f, 1.001f));
  // The plain difference is -340; the short way round is +20.
  EXPECT_FLOAT_EQ(mathf::deltaAngle(350, 10), 20);
}

TEST(Vector, AngleMoveTowardsAndRect) {
  EXPECT_NEAR(Vector3::angle({1, 0, 0}, {0, 0, 1}), 90, 1e-3f);
  expectNear(Vector3::moveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0});
  expectNear(Vector3::cross(Vector3::up(), Vector3::forward()), Vector3::right());
  Rect r{0, 0, 10, 5};
  EXPECT_TRUE(r.contains({0, 0}));
  // The low edges belong to the rectangle but x = 10, the far edge, does not, so rectangles side
  // by side share no point.
  EXPECT_FALSE(r.contains({10, 2}));
  EXPECT_EQ(Color::fromHex("#FF8000")->g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(Color::fromHex("#00000080")->a, 128 / 255.0f);
  // The '#' is required, and a bad digit gives no colour instead of a partial one.
  EXPECT_FALSE(Color::fromHex("FF8000").has_value());
  EXPECT_FALSE(Color::fromHex("#GG8000").has_value());
}
