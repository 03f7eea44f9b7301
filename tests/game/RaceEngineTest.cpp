// The race engine: steering from drags, keys and the stick, the control region, the rival's
// kind, progress, and the outcome handed to the game flow.
#include <map>

#include "RaceFixture.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "src/ui/clMenuCamera.h"

using engine::Vector2;
using engine::Vector3;

// Scripted events go through the control box and the engine, and the result is read back as the
// player's heading.
class RaceEngineTest : public RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    engine::Input::state().setScreenSize(576, 768);
    engine::Input::state().setDeviceType(engine::DeviceType::Desktop);
    engine::SceneObject* cam = scene->createObject("MenuCamera");
    cam->transform().setPosition({0, 0, -10});
    menuCamera = cam->addComponent<engine::Camera>();
    menuCamera->orthographic = true;
    menuCamera->orthographicSize = 5;
    cam->addComponent<clMenuCamera>();
    engine::SceneObject* eo = scene->createObject("Engine");
    race = eo->addComponent<clEngine>();
    player = makePlayer({0, -2, 0}, &eo->transform());
    step(kStep);  // the engine's first frame: no racer templates in this fixture
    // The player is handed over after the engine's first frame and before mEnabled. The three
    // frames that follow end in Process, the state from which the tests start.
    race->pPlayer = player;
    race->mEnabled();
    step(kStep, 3);  // Initiate, Start, Process
  }
  void TearDown() override {
    // The stick lives in shared input state and keeps its position, so one left deflected would
    // steer the next test.
    engine::Input::state().gamepadStick({});
    RaceFixture::TearDown();
  }
  // The screen pixel under world x (on the middle row of the control region).
  Vector2 at(float aWorldX) {
    Vector3 s = menuCamera->worldToScreenPoint({aWorldX, 0, 0});
    return {s.x, 300};
  }
  // In degrees: positive to the left, negative to the right, held within 65 either way.
  float heading() const { return player->pAngles.pReal.y; }

  engine::Camera* menuCamera = nullptr;
  clEngine* race = nullptr;
  clPlayer* player = nullptr;
};

TEST_F(RaceEngineTest, TheRaceStartsWithControlsCameraAndRacersOn) {
  EXPECT_EQ(race->pPrgCtrl, clEngine::enPrgCtrl::Process);
  EXPECT_TRUE(player->pEnabled);
  EXPECT_TRUE(race->pControlBox->pEnabled);
  EXPECT_TRUE(clGameData::pGame.pRunning);
  EXPECT_EQ(race->pCamera.get(), menuCamera);
  EXPECT_EQ(race->pDistance.pTarget, Vector3(0, 0, -200));
  EXPECT_EQ(clGameData::pStage.pTargetGoal, Vector3(0, 0, -200));
}

// The worked example: a drag from world x 1 with the racer at 10 degrees.
TEST_F(RaceEngineTest, ADragTurnsTheFingersTravelIntoAHeading) {
  player->mSetInputDirection(10);
  const int f = frame() + 1;
  input().mouseDown(f, at(1)).mouseMove(f + 1, at(1.5f)).mouseMove(f + 2, at(3)).mouseMove(f + 3, at(-2));
  step(kStep);
  EXPECT_TRUE(race->pTouch.pDown);
  EXPECT_EQ(heading(), 10);  // nothing is sent on the frame the drag begins
  step(kStep);
  // One world unit of travel is worth 50 degrees, and moving right lowers the angle. From the
  // press at x 1 with heading 10, x 1.5 gives 10 - 25 = -15, x 3 would give -90 and is held at
  // -65, and x -2 would give 160 and is held at 65.
  EXPECT_NEAR(heading(), -15, 1e-3);
  step(kStep);
  EXPECT_EQ(heading(), -65);
  step(kStep);
  EXPECT_EQ(heading(), 65);
}

TEST_F(RaceEngineTest, LiftingTheFingerStopsPaddlingAndANewDragStartsFromTheHeading) {
  const int idle = engine::Animator::stringToHash("Base Layer.BoiaIdle");
  const int f = frame() + 1;
  input().mouseDown(f, at(0)).mouseMove(f + 1, at(0.6f)).mouseUp(f + 2);
  input().mouseDown(f + 4, at(2)).mouseMove(f + 5, at(1.8f));
  step(kStep, 2);
  EXPECT_NEAR(heading(), -30, 1e-3);
  EXPECT_NE(player->pAnimDir.pID, idle);
  step(kStep);
  EXPECT_FALSE(race->pTouch.pDown);
  EXPECT_EQ(player->pAnimDir.pID, idle);
  EXPECT_NEAR(heading(), -30, 1e-3);  // the racer keeps its heading
  step(kStep, 2);
  EXPECT_NEAR(heading(), -30, 1e-3);  // a new drag: no jump
  step(kStep);
  EXPECT_NEAR(heading(), -20, 1e-3);
}

// On a touch screen the finger steers (the mouse does not follow touches here).
TEST_F(RaceEngineTest, AFingerDragSteersOnATouchScreen) {
  race->pControlBox->pType = clControlBox::enControlType::Touch;
  const int f = frame() + 1;
  input().touchDown(f, 3, at(0)).touchMove(f + 1, 3, at(-0.4f));
  step(kStep, 2);
  EXPECT_NEAR(heading(), 20, 1e-3);
}

// A finger lifted as the next one lands, in one frame (quick thumbs, or a slow frame), is a new
// drag from the racer's heading: where the new finger landed says nothing about the old drag.
TEST_F(RaceEngineTest, ANewPressInTheFrameTheLastOneEndsStartsANewDrag) {
  struct stCase {
    const char* pName;
    bool pTouch;
    int pSecondFinger;
  } cases[] = {{"another finger", true, 4}, {"the same finger again", true, 3}, {"the mouse", false, 0}};
  for (const stCase& c : cases) {
    SCOPED_TRACE(c.pName);
    race->pControlBox->pType =
        c.pTouch ? clControlBox::enControlType::Touch : clControlBox::enControlType::Mouse;
    player->mSetInputDirection(0);
    const int f = frame() + 1;
    if (c.pTouch) {
      input().touchDown(f, 3, at(0)).touchMove(f + 1, 3, at(-0.4f)).touchUp(f + 2, 3);
      input().touchDown(f + 2, c.pSecondFinger, at(1)).touchMove(f + 4, c.pSecondFinger, at(0.8f));
      input().touchUp(f + 5, c.pSecondFinger);
    } else {
      input().mouseDown(f, at(0)).mouseMove(f + 1, at(-0.4f));
      input().mouseUp(f + 2).mouseMove(f + 2, at(1)).mouseDown(f + 2, at(1)).mouseMove(f + 4, at(0.8f));
      input().mouseUp(f + 5);
    }
    step(kStep, 2);
    EXPECT_NEAR(heading(), 20, 1e-3);
    step(kStep, 2);
    EXPECT_NEAR(heading(), 20, 1e-3) << "no jump to 20 - 50";
    step(kStep);
    EXPECT_NEAR(heading(), 30, 1e-3) << "the new drag steers from there";
    step(kStep, 2);
  }
}

TEST_F(RaceEngineTest, APressAboveTheLowerFiveSixthsIsNoPress) {
  const int f = frame() + 1;
  // The region ends at 768 * 5 / 6 = 640 pixels from the bottom, so 700 is outside it and the 300
  // used by at() is inside.
  input().mouseDown(f, {at(0).x, 700}).mouseMove(f + 1, {at(1).x, 700});
  step(kStep, 2);
  EXPECT_FALSE(race->pTouch.pDown);
  EXPECT_EQ(heading(), 0);
}

// On a touch screen every current touch decides in turn: the last one in the list wins.
TEST_F(RaceEngineTest, WithSeveralTouchesTheLastOneDecides) {
  clControlBox box;
  box.pType = clControlBox::enControlType::Touch;
  box.mEnabled(true);
  struct Case {
    std::vector<float> ys;  // touch heights, in order of first contact
    bool pressed;
  } cases[] = {{{300}, true}, {{700}, false}, {{300, 700}, false}, {{700, 300}, true}};
  // Heights 300 then 700 give no press although the first finger is in the region; 700 then 300
  // give one.
  for (const Case& c : cases) {
    const int f = frame() + 1;
    for (size_t i = 0; i < c.ys.size(); ++i) input().touchDown(f, int(i), {100.0f + 50 * i, c.ys[i]});
    step(kStep);
    Vector3 pos{-1, -1, 0};
    EXPECT_EQ(box.mIsControlPress(clControlBox::enControlButton::RegionDown, pos), c.pressed);
    if (c.pressed) {
      EXPECT_EQ(pos.y, 300);
    }
    EXPECT_FALSE(box.mIsControlPress(clControlBox::enControlButton::RegionUp, pos));
    for (size_t i = 0; i < c.ys.size(); ++i) input().touchUp(f + 1, int(i));
    // The extra frame after the lift lets the old touches leave the list, so that they do not
    // decide the next case.
    step(kStep, 2);
  }
  box.mEnabled(false);
  input().touchDown(frame() + 1, 0, {100, 300});
  step(kStep);
  Vector3 pos;
  EXPECT_FALSE(box.mIsControlPress(clControlBox::enControlButton::RegionDown, pos));
}

TEST_F(RaceEngineTest, KeysTurnAtASteadyRateWithinTheLimitsAndReleaseLikeAFinger) {
  const int idle = engine::Animator::stringToHash("Base Layer.BoiaIdle");
  const int f = frame() + 1;
  input().keyDown(f, engine::KeyCode::RightArrow).keyUp(f + 15, engine::KeyCode::RightArrow);
  step(kStep, 15);
  // The key is down from frame f to f + 14: 15 frames, or 0.25 s, turn by a quarter of
  // cKEY_TURN_RATE.
  EXPECT_NEAR(heading(), -15 * kStep * clEngine::cKEY_TURN_RATE, 1e-3);
  step(kStep);
  EXPECT_EQ(player->pAnimDir.pID, idle);
  const float held = heading();
  input().keyDown(frame() + 1, engine::KeyCode::A);
  // These 2 s have to undo that quarter and then cover 65 degrees, so cKEY_TURN_RATE must be at
  // least about 37 for the limit to be reached.
  step(kStep, 120);
  EXPECT_EQ(heading(), 65);
  input().keyUp(frame() + 1, engine::KeyCode::A);
  step(kStep);
  EXPECT_NE(held, heading());
  EXPECT_EQ(heading(), 65);
}

TEST_F(RaceEngineTest, TheLeftStickSteersOutsideItsDeadZone) {
  engine::Input::state().gamepadStick({0.1f, 0});
  step(kStep, 10);
  EXPECT_EQ(heading(), 0);
  engine::Input::state().gamepadStick({1, 0});
  step(kStep, 30);
  // Half a second of turning has to stay inside the limit of 65, so this value holds only for a
  // rate up to 130.
  EXPECT_NEAR(heading(), -30 * kStep * clEngine::cKEY_TURN_RATE, 1e-3);  // right lowers the angle
}

TEST_F(RaceEngineTest, ProgressOnlyRisesAndTheGoalFillsIt) {
  run(2.0f);
  const float p1 = clGameData::pStage.pProgress;
  EXPECT_GT(p1, 0.0f);
  EXPECT_LT(p1, 0.1f);
  player->pReal.pTransform->setLocalPosition({0, 0, 5});  // pushed back behind the start
  step(kStep);
  // Progress is a high mark: moving back does not lower it, and the goal event sets it to 1
  // wherever the racer stands.
  EXPECT_GE(clGameData::pStage.pProgress, p1);
  race->mEventPlayerGoal();
  EXPECT_EQ(clGameData::pStage.pProgress, 1);
  EXPECT_FALSE(race->pDistance.pEnabled);
}

TEST_F(RaceEngineTest, TheOutcomeShowsForItsDelayThenTheFlowIsTold) {
  struct Case {
    bool victory;
    clGameData::enGameEnd end;
  } cases[] = {{true, clGameData::enGameEnd::Victory}, {false, clGameData::enGameEnd::Defeat}};
  for (const Case& c : cases) {
    int told = 0;
    // told lives for one pass of the loop, so the callback is set anew in each pass. The control
    // box is switched on again too, because the outcome before switched it off.
    race->pOnGameOver = [&] { ++told; };
    race->mSetControlBox(true);
    if (c.victory)
      race->mEventPlayerGameVictory(3);
    else
      race->mEventPlayerGameDefeat(3);
    EXPECT_EQ(clGameData::pGame.pEndState, c.end);
    EXPECT_EQ(clGameData::pLastGame.pWon, c.victory);
    EXPECT_FALSE(race->pControlBox->pEnabled);
    // The delay of 3 s is 180 frames: after 170 the flow has not been told, after 190 it has, and
    // 5 more frames do not tell it twice.
    step(kStep, 170);
    EXPECT_EQ(told, 0);
    step(kStep, 20);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(race->pPrgCtrl, clEngine::enPrgCtrl::Null);
    step(kStep, 5);
    EXPECT_EQ(told, 1);
  }
}

// Every race ends: 10 s after the rival's arrival without the player at the goal, or at the
// time limit, the race ends as a defeat through the outcome the goal would give.
TEST_F(RaceEngineTest, TheRaceEndsAsADefeatLongAfterTheRivalsArrivalOrAtTheTimeLimit) {
  struct Case {
    bool rivalArrives;
    float before, after;  // seconds of racing when the race is still on, and when it is over
  } cases[] = {{true, 9.9f, 10.1f}, {false, 59.9f, 60.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rivalArrives ? "the rival arrived" : "the time limit");
    TearDown();
    SetUp();
    player->pEnabled = false;  // held at the start: it never reaches a goal
    int told = 0;
    race->pOnGameOver = [&] { ++told; };
    if (c.rivalArrives) race->mEventEnemyGoal(clGameData::cENEMY_RACER_ID);
    run(c.before);
    EXPECT_EQ(race->pPrgCtrl, clEngine::enPrgCtrl::Process);
    run(c.after - c.before);
    EXPECT_EQ(race->pPrgCtrl, clEngine::enPrgCtrl::Defeat);
    EXPECT_EQ(clGameData::pGame.pEndState, clGameData::enGameEnd::Defeat);
    EXPECT_FALSE(clGameData::pLastGame.pWon);
    EXPECT_FALSE(race->pControlBox->pEnabled);
    EXPECT_NE(player->pPrgCtrl, clPlayer::enPrgCtrl::Move) << "the racer stops racing";
    EXPECT_NEAR(race->pRaceTime, c.after, 0.15f);
    run(3.1f);
    EXPECT_EQ(told, 1) << "handed to the flow after the outcome's delay";
  }
}

// A drag held into the bank: the heading eases down the river while the racer touches it, and
// the drag goes on from there (the finger held still does not turn it back into the bank; more
// travel to the right turns it right again from the eased heading).
TEST_F(RaceEngineTest, ADragHeldIntoABankLetsTheHeadingEaseAndGoesOnFromIt) {
  makeSolid({16, 0, -100}, {8, 4, 400});  // the right bank, inner face at x 12
  const int f = frame() + 1;
  input().mouseDown(f, at(0)).mouseMove(f + 1, at(1.3f));  // full right: heading -65
  step(kStep, 2);
  EXPECT_EQ(heading(), -65);
  run(4.0f);  // reaches the bank and slides along it
  EXPECT_TRUE(race->pTouch.pDown);
  EXPECT_GT(heading(), -20.0f) << "eased towards the river's direction";
  EXPECT_LT(player->pReal.pTransform->position().z, -20.0f) << "slid on down the river";
  const float eased = heading();
  input().mouseMove(frame() + 1, at(1.5f));  // 0.2 further right: 10 degrees more
  step(kStep);
  EXPECT_LE(heading(), eased - 8.0f);
}

TEST(RaceEngineRival, AfterADefeatTheSameKindAfterAWinAnother) {
  engine::random::seed(7);
  for (int last = 0; last < 4; ++last) {
    EXPECT_EQ(clEngine::mChooseEnemyKind(false, last), last);
    for (int i = 0; i < 50; ++i) {
      int k = clEngine::mChooseEnemyKind(true, last);
      EXPECT_NE(k, last);
      EXPECT_GE(k, 0);
      EXPECT_LT(k, 4);
    }
  }
}

// As after start-up (won, kind 0): kind 1 half the time, kinds 2 and 3 a quarter each.
TEST(RaceEngineRival, TheNextKindAfterAWinIsTwiceAsLikely) {
  engine::random::seed(11);
  std::map<int, int> seen;
  const int n = 8000;
  for (int i = 0; i < n; ++i) ++seen[clEngine::mChooseEnemyKind(true, 0)];
  EXPECT_EQ(seen.count(0), 0u);
  // 8000 draws should give about 4000, 2000 and 2000. The margin of 0.03 is 240 draws, more than
  // five standard deviations, so another seed is very unlikely to break the test.
  EXPECT_NEAR(seen[1] / double(n), 0.5, 0.03);
  EXPECT_NEAR(seen[2] / double(n), 0.25, 0.03);
  EXPECT_NEAR(seen[3] / double(n), 0.25, 0.03);
}
