/*
 * Checks hazard motion by advancing the clock in chosen steps and comparing poses with values
 * worked out by hand. A patroller alternates between walking a leg and turning around, with pMove
 * holding the current phase and the time spent in it. Contact bounces run on a separate state and
 * clock, pPrgCtrl and pHit. Placing a pooled hazard again must restart its patrol.
 */
#include "CourseFixture.h"
#include "src/objects/clHazard.h"

using engine::Vector3;

TEST_F(CourseFixture, AStillHazardNeverMoves) {
  clHazard* h = place<clHazard>(4, 0, {2, 0, -30}, {0, 30, 0});
  ASSERT_NE(h, nullptr);
  engine::Transform* mesh = h->pMesh.get();
  ASSERT_NE(mesh, nullptr);
  Vector3 p = mesh->position();
  engine::Quaternion q = mesh->rotation();
  step(1.0f / 60, 90);
  EXPECT_EQ(mesh->position(), p);
  EXPECT_EQ(h->transform().position(), Vector3(2, 0, -30));
  EXPECT_EQ(mesh->rotation().x, q.x);
}

TEST_F(CourseFixture, OtherHazardsBobTheirMesh) {
  clHazard* h = place<clHazard>(4, 9, {0, 0, -30});
  step(0.3125f);  // a quarter of the 1.25 s period: the top of the heave
  EXPECT_NEAR(h->pMesh->localPosition().y, 0.04f, 1e-4);
  // This is a quaternion component, not an angle in degrees: 0.01 is the sine of half the tilt, or
  // a little over one degree.
  EXPECT_NEAR(h->pMesh->localRotation().x, 0.01f, 1e-5);
}

// Twelve units at 3 per second take 4 s, or sixteen steps of 0.25 s. The leg therefore ends
// exactly on a step and the turn starts with no time carried over. The behavior of 7 passed in is
// replaced by A.
TEST_F(CourseFixture, FlamingoWalksTwelveUnitsTurnsAndWalksBack) {
  auto* h = place<clHazard_05>(4, 5, {0, 0, 0}, {0, 0, 0}, 7);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->pBehavior, clMonoBase::A);
  step(0.25f, 8);
  EXPECT_NEAR(h->transform().position().z, 6, 1e-4);  // 3 units per second
  step(0.25f, 8);
  EXPECT_NEAR(h->transform().position().z, 12, 1e-4);
  EXPECT_EQ(h->pMove.pCtrl, clHazardPatrol::enPathCtrl::Rotate);
  step(0.125f);
  EXPECT_NEAR(h->transform().eulerAngles().y, 90, 0.01);  // halfway through the 0.25 s turn
  step(0.125f);
  EXPECT_EQ(h->pMove.pCtrl, clHazardPatrol::enPathCtrl::Forward);
  EXPECT_NEAR(h->transform().eulerAngles().y, 180, 0.01);
  step(0.25f, 16);
  EXPECT_NEAR(h->transform().position().z, 0, 1e-4);
  step(0.25f);  // the turn back runs the other way, to the first heading
  EXPECT_NEAR(h->transform().eulerAngles().y, 0, 0.01);
}

TEST_F(CourseFixture, PatrolTimeLeftAtTheEndOfALegCarriesIntoTheTurn) {
  auto* h = place<clHazard_06>(4, 6, {0, 0, 0});
  ASSERT_NE(h, nullptr);
  step(0.3f, 16);                                        // 4.8 s of a 5 s leg
  EXPECT_NEAR(h->transform().position().z, 9.6f, 1e-3);  // 2 units per second
  step(0.3f);                                            // 5.1 s: the leg ends with 0.1 s to spare
  EXPECT_EQ(h->pMove.pCtrl, clHazardPatrol::enPathCtrl::Rotate);
  EXPECT_NEAR(h->pMove.pTime, 0.1f, 1e-4);
  step(0.32f);  // 0.42 s into the 0.4 s turn: the turn's surplus starts the walk back
  EXPECT_EQ(h->pMove.pCtrl, clHazardPatrol::enPathCtrl::Forward);
  EXPECT_NEAR(h->pMove.pTime, 0.02f, 1e-4);
  // The walk back has now lasted 0.02 s of surplus plus this 0.25 s step, so 0.27 s at 2 units per
  // second puts it at 9.46.
  step(0.25f);
  EXPECT_NEAR(h->transform().position().z, 10 - 2 * 0.27f, 1e-3);
}

TEST_F(CourseFixture, ASecondContactDuringTheBounceIsIgnored) {
  auto* h = place<clHazard_05>(4, 5, {0, 0, -20});
  h->mEventContact();
  EXPECT_EQ(h->pPrgCtrl, clHazardPatrol::enPrgCtrl::Hit);
  step(0.25f, 2);
  h->mEventContact();
  // Two steps of 0.25 s have passed since the first contact. A restart would have set this time
  // back to zero, and the bounce would not be over after the next two steps.
  EXPECT_NEAR(h->pHit.pTime, 0.5f, 1e-5) << "the bounce is not restarted";
  step(0.25f, 2);
  EXPECT_EQ(h->pPrgCtrl, clHazardPatrol::enPrgCtrl::Idle);
  h->mEventContact();
  EXPECT_EQ(h->pPrgCtrl, clHazardPatrol::enPrgCtrl::Hit);
}

TEST_F(CourseFixture, AReusedPatrollerStartsItsPatrolAfresh) {
  auto* h = place<clHazard_05>(4, 5, {0, 0, 0});
  step(0.25f, 10);
  assets->mReset();
  auto* again = place<clHazard_05>(4, 5, {5, 0, -50}, {0, 180, 0});
  EXPECT_EQ(again, h);
  EXPECT_EQ(h->pMove.pCtrl, clHazardPatrol::enPathCtrl::Forward);
  EXPECT_EQ(h->pMove.pTime, 0.0f);
  // One second at 3 units per second. The new heading of 180 degrees points toward -z, so -50
  // becomes -53; time left over from the first patrol would shift this result.
  step(0.25f, 4);
  EXPECT_NEAR(h->transform().position().z, -53, 1e-3);
}
