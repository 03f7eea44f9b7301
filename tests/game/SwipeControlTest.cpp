/*
 * Drives the carousel frame by frame with scripted mouse and touch input, physics colliders for
 * hit tests and a menu camera. The blocks hang under a cursor that moves the whole strip: in a row
 * with a step of 2.5, block k is in front when the cursor stands at -2.5 * k, while a column uses
 * positive values. Letting go picks a block, glides to it and snaps on arrival, after which the
 * active index is final. The input lock is shared by all carousels, so tests that build several
 * destroy one before making the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "src/profile/clSwipeControl.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clNotificationCenter.h"
#include "support/HeadlessGame.h"

namespace {

// Shared by every listener and outlives a single test, so SetUp clears it.
std::vector<std::string>& heard() {
  static std::vector<std::string> h;
  return h;
}
// Turns the two notifications into "down" and "up", so a test can compare the order in which they
// arrived. The names are bound to the methods by the registration in SetUp.
struct Listener : engine::Component {
  void NTF_BTN_BACK() { heard().push_back("down"); }
  void NTF_BTN_GET_NOW() { heard().push_back("up"); }
};

// A 576 x 768 orthographic menu camera (10 units high, 76.8 pixels a unit) looking at a carousel at
// the origin whose collider spans 20 x 4 units: the screen's middle band, pixels 0..576 wide
// and 230..538 high.
struct SwipeFixture : ::testing::Test {
  // The scene owns the carousel; after destroyImmediate the swipe pointer is stale until make sets
  // it again.
  testing_support::HeadlessGame game;
  clSwipeControl* swipe = nullptr;

  // Half of 576 x 768, which the camera maps to the world origin and so to the middle of the
  // collider.
  static constexpr engine::Vector2 kCentre{288, 384};

  void SetUp() override {
    heard().clear();
    engine::ComponentRegistry::global()
        .define<Listener>("SwipeTestListener")
        .message("NTF_BTN_BACK", &Listener::NTF_BTN_BACK)
        .message("NTF_BTN_GET_NOW", &Listener::NTF_BTN_GET_NOW);
    // Pointer hits are found through colliders, so the scene needs physics before any carousel is
    // made.
    engine::installPhysics(game.scene());
    engine::SceneObject* cam = game.scene().createObject("MenuCamera");
    cam->transform().setPosition({0, 0, -10});
    auto* camera = cam->addComponent<engine::Camera>();
    camera->orthographic = true;
  }

  // A carousel with n blocks of the given step (size 2, the rest spacing); configure runs before
  // the carousel's creation hook.
  template <class Configure>
  void make(int n, Configure configure, float spacing = 0.5f) {
    engine::SceneObject* o = game.scene().createObject("Carousel");
    // Switched off while the components are added and set up, because activating the object runs
    // the creation hook, which has to see the final settings.
    o->setActive(false);
    auto* box = o->addComponent<engine::BoxCollider2D>();
    box->size = {20, 4};
    swipe = o->addComponent<clSwipeControl>();
    swipe->blockSize = {2, 2};
    swipe->blockSpacing = {spacing, spacing};
    configure(*swipe);
    o->setActive(true);
    // Blocks are added after the hook has run. A failed assertion here leaves make but not the
    // test that called it.
    for (int i = 0; i < n; ++i) ASSERT_NE(swipe->AppendBlock(), nullptr);
  }
  void make(int n) {
    make(n, [](clSwipeControl&) {});
  }
  // The cursor's place is local to the carousel, with the sign of the movement: negative once the
  // row has moved on to later blocks.
  float cursorX() const { return swipe->cursor->transform().localPosition().x; }
  float cursorY() const { return swipe->cursor->transform().localPosition().y; }
  // Steps until the cursor rests after a glide (at most 10 s).
  void settle() {
    // Looks before it steps, so a carousel already at rest costs no frame. Both flags are needed:
    // the cursor is under automatic control and has arrived.
    for (int i = 0; i < 600 && !(swipe->cursorAutoControl && swipe->isIdle); ++i) game.step();
  }
};

TEST_F(SwipeFixture, RowLayoutAndCursorRangeFollowTheHints) {
  struct Case {
    int hintMin, hintMax;
    float max, min;
  };
  // Five blocks at a step of 2.5 give a range from 0 down to -10. A hint of 1 takes one block off
  // its end, giving -2.5 or -7.5. A first hint of 9 is past the last block and is held at it, -10.
  for (const Case c : {Case{0, 0, 0, -10}, Case{1, 0, -2.5f, -10}, Case{0, 1, 0, -7.5f}, Case{0, 4, 0, 0},
                       Case{9, 0, -10, -10}}) {
    SCOPED_TRACE(testing::Message() << "hints " << c.hintMin << " " << c.hintMax);
    make(5, [&](clSwipeControl& s) {
      s.hintMinIndex = c.hintMin;
      s.hintMaxIndex = c.hintMax;
    });
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(swipe->blocks[k]->originalPosition.x, 2.5f * k);
    EXPECT_FLOAT_EQ(swipe->cursorMax, c.max);
    EXPECT_FLOAT_EQ(swipe->cursorMin, c.min);
    engine::destroyImmediate(&swipe->object());
  }
}

TEST_F(SwipeFixture, ColumnLayoutRunsDownwardsAndItsRangeUpwards) {
  make(
      4, [](clSwipeControl& s) { s.verticalControl = true; }, 1.0f);
  // The step is 2 + 1 = 3, so block 3 lies at -9 and the cursor has to rise to 9 to bring it
  // forward. In a column cursorMin is therefore the larger number.
  EXPECT_FLOAT_EQ(swipe->blocks[3]->originalPosition.y, -9.0f);
  EXPECT_FLOAT_EQ(swipe->blocks[3]->originalPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(swipe->cursorMin, 9.0f);
  // The far end 9 plus a tolerance of 1; below, the near end 0 minus 1.
  EXPECT_EQ(swipe->CapCursorPositionVector({0, 12}).y, 10.0f);
  EXPECT_EQ(swipe->CapCursorPositionVector({0, -3}).y, -1.0f);
}

TEST_F(SwipeFixture, TheCursorStopsOneToleranceBeyondEitherEnd) {
  make(5);
  swipe->momentum = 2;
  EXPECT_FLOAT_EQ(swipe->CapCursorPositionVector({0.5f, 0}).x, 0.5f);
  EXPECT_EQ(swipe->momentum, 2);  // no clamp, momentum kept
  EXPECT_FLOAT_EQ(swipe->CapCursorPositionVector({3, 0}).x, 1.0f);
  // A clamp also ends the momentum, so that a fling does not go on pushing against the end.
  EXPECT_EQ(swipe->momentum, 0);
  EXPECT_FLOAT_EQ(swipe->CapCursorPositionVector({-20, 0}).x, -11.0f);

  engine::destroyImmediate(&swipe->object());
  make(5, [](clSwipeControl& s) { s.hintMinIndex = 1; });
  // The tolerance counts from the hinted end: -2.5 + 1 = -1.5, although the cursor asked for 0.
  EXPECT_FLOAT_EQ(swipe->CapCursorPositionVector({0, 0}).x, -1.5f);
}

// A release picks a block from the cursor's place and the momentum left by the drag.
TEST_F(SwipeFixture, ReleaseChoosesTheBlockFromPlaceAndMomentum) {
  struct Case {
    const char* what;
    bool vertical;
    int blocks, hintMin;
    float cursor, momentum;
    int expected;        // block whose place is the glide's target
    float targetOnAxis;  // that target on the active axis
  };
  // The nearest block comes first, 5.6 / 2.5 = 2.24 giving block 2, then twice the momentum,
  // rounded, moves it on. In a row negative momentum leads to later blocks, in a column positive.
  // Past either end the momentum is ignored: at 0.5 with -3 the target stays block 0 instead of
  // six blocks on.
  const Case cases[] = {
      {"row, still, nearest block", false, 5, 0, -5.6f, 0, 2, -5},
      {"row fling round(2.6) = 3 past block 2, held at the last", false, 5, 0, -5, -1.3f, 4, -10},
      {"row fling backwards", false, 5, 0, -7.5f, 0.7f, 2, -5},  // round(1.4) = 1
      {"row, past the near end", false, 5, 0, 0.5f, -3, 0, 0},
      {"row, past the far end", false, 5, 0, -10.5f, 3, 4, -10},
      {"row, halves round to even", false, 5, 0, -2.5f, -1.25f, 3, -7.5f},  // round(2.5) = 2
      {"row hint 1: above the range picks block 0, held at block 1", false, 5, 1, -2, 0, 1, -2.5f},
      {"column fling of momentum 100: five blocks on", true, 10, 0, 5, 100, 7, 17.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.blocks, [&](clSwipeControl& s) {
      s.verticalControl = c.vertical;
      s.hintMinIndex = c.hintMin;
    });
    game.step();
    // Snapping puts the carousel back in the state where the next frame handles a release. It also
    // zeroes the momentum, so cursor and momentum have to be set after it.
    swipe->SnapToBlockIndex(0);
    swipe->cursor->transform().setLocalPosition(c.vertical ? engine::Vector3{0, c.cursor, 0}
                                                           : engine::Vector3{c.cursor, 0, 0});
    swipe->momentum = c.momentum;
    // This frame makes the choice, so the target can be checked exactly before the glide has
    // ended.
    game.step();
    EXPECT_TRUE(swipe->cursorAutoControl);
    EXPECT_FLOAT_EQ(c.vertical ? swipe->cursorTargetPosition.y : swipe->cursorTargetPosition.x,
                    c.targetOnAxis);
    settle();
    EXPECT_EQ(swipe->GetActiveIndex(), c.expected);
    engine::destroyImmediate(&swipe->object());
  }
}

TEST_F(SwipeFixture, AGlideStartsAtSevenTimesTheGapAndSnapsOnArrival) {
  make(5);
  game.step();
  settle();
  swipe->TravelToBlockIndex(3);
  game.step();
  // The first frame covers the gap times 7 times 1/60: -7.5 * 7 / 60 = -0.875.
  EXPECT_NEAR(cursorX(), -7.5f * 7.0f / 60.0f, 1e-4);
  EXPECT_FALSE(swipe->isIdle);
  settle();
  // Compared exactly, because arrival sets the cursor on the target instead of leaving it close
  // by.
  EXPECT_EQ(cursorX(), -7.5f);
  EXPECT_EQ(swipe->GetActiveIndex(), 3);

  // Out of range: nothing happens.
  swipe->TravelToBlockIndex(5);
  swipe->SnapToBlockIndex(-1);
  game.step();
  EXPECT_TRUE(swipe->isIdle);
  EXPECT_EQ(cursorX(), -7.5f);
}

// Polling reports the block passing in front during a glide; without it the index waits for the end.
TEST_F(SwipeFixture, APolledActiveIndexFollowsTheGlide) {
  for (bool poll : {false, true}) {
    SCOPED_TRACE(poll);
    make(5, [&](clSwipeControl& s) { s.poolActiveIndex = poll; });
    game.step();
    settle();
    swipe->TravelToBlockIndex(4);
    game.step(8);  // about halfway
    // The comparison means something only during the glide; once it has ended, both settings
    // report block 4.
    ASSERT_FALSE(swipe->isIdle);
    if (poll)
      EXPECT_GT(swipe->GetActiveIndex(), 0);
    else
      EXPECT_EQ(swipe->GetActiveIndex(), 0);
    settle();
    EXPECT_EQ(swipe->GetActiveIndex(), 4);
    engine::destroyImmediate(&swipe->object());
  }
}

TEST_F(SwipeFixture, SnapPlacesTheCursorAtOnceAndTheNextFrameSettles) {
  make(5);
  game.step();
  swipe->momentum = 3;
  swipe->SnapToBlockIndex(2);
  EXPECT_EQ(cursorX(), -5.0f);
  EXPECT_EQ(swipe->momentum, 0);
  game.step();  // the release branch starts a glide to where the cursor already is
  EXPECT_FALSE(swipe->isIdle);
  // The glide has no distance to cover, so it ends in this frame, and with it the active index is
  // updated.
  game.step();
  EXPECT_TRUE(swipe->isIdle);
  EXPECT_EQ(swipe->GetActiveIndex(), 2);
}

// Blocks at distances 2, 4.5 and 5.5 from the scaling centre (d = 4, D = 5).
TEST_F(SwipeFixture, BlocksShrinkAndVanishWithDistanceByScaleMode) {
  struct Case {
    clSwipeControl::SCALE_MODE mode;
    float at2, at45;
  };
  // Block k lies 0.5 * k + 2 from the centre: block 5 at 4.5, block 7 at 5.5. Border mode shrinks
  // only between 4 and 5, so 4.5 gives 0.5. The default values fit a fall to 0.5 at 4 and on to 0
  // at 5.
  for (const Case c : {Case{clSwipeControl::SCALE_DEFAULT, 0.75f, 0.25f},
                       Case{clSwipeControl::SCALE_BORDER, 1, 0.5f}, Case{clSwipeControl::SCALE_NONE, 1, 1}}) {
    SCOPED_TRACE(c.mode);
    make(
        12,
        [&](clSwipeControl& s) {
          s.scaleMode = c.mode;
          s.scalePivotOffset = {-2, 0};
        },
        -1.5f);  // a step of 0.5
    swipe->UpdateBlockScales();
    auto& b = swipe->blocks;
    EXPECT_FLOAT_EQ(b[0]->transform().localScale().x, c.at2);
    EXPECT_FLOAT_EQ(b[5]->transform().localScale().x, c.at45);
    EXPECT_TRUE(b[6]->object().activeSelf());  // at 5: the edge is still shown
    // At 5.5 the block is switched off in every mode, also in the one that never scales.
    EXPECT_FALSE(b[7]->object().activeSelf());
    engine::destroyImmediate(&swipe->object());
  }
}

TEST_F(SwipeFixture, AMouseDragMovesTheRowAndHoldsTheInputLockUntilRelease) {
  make(5);
  game.step(2);
  auto& in = game.input();
  const int f = game.frame();
  // Press in frame f + 1, twenty moves up to f + 21, then nineteen frames standing still before
  // the release in f + 41. The steps below stop at these points.
  in.mouseDown(f + 1, kCentre).dragMouse(f + 2, f + 21, kCentre, {88, 384}).mouseUp(f + 41);
  game.step(1);
  EXPECT_TRUE(clSwipeControl::SwipeControlHasInputLock());
  game.step(20);
  // 200 pixels at 0.01 a pixel, a little less as the row moves under the pointer.
  EXPECT_NEAR(cursorX(), -2.0f, 0.1f);
  EXPECT_TRUE(swipe->isRollOverStateOn);
  game.step(19);
  EXPECT_TRUE(clSwipeControl::SwipeControlHasInputLock());  // still held, standing still
  game.step(1);
  EXPECT_FALSE(clSwipeControl::SwipeControlHasInputLock());
  settle();
  EXPECT_EQ(swipe->GetActiveIndex(), 1);  // the nearest: the drag stopped before letting go
}

TEST_F(SwipeFixture, AFastFlingTravelsFurtherThanASlowDragOfTheSameLength) {
  // Runs the same 150 pixels in the given number of frames on a fresh carousel, steps through the
  // release and returns the block it settles on.
  auto landing = [&](int frames) {
    make(10);
    game.step(2);
    const int f = game.frame();
    game.input()
        .mouseDown(f + 1, kCentre)
        .dragMouse(f + 2, f + 1 + frames, kCentre, {138, 384})
        .mouseUp(f + 2 + frames);
    game.step(frames + 2);
    settle();
    const int at = swipe->GetActiveIndex();
    engine::destroyImmediate(&swipe->object());
    return at;
  };
  EXPECT_EQ(landing(60), 1);  // 150 pixels slowly: 1.5 units, nearest block 1
  // The place alone gives block 1; twice the momentum is 1.53, which rounds to two more.
  EXPECT_EQ(landing(1), 3);   // the same in one frame: momentum -0.765, two blocks further
}

TEST_F(SwipeFixture, AFingerGripsWhenItSlidesOnAndLetsGoWhenItSlidesOff) {
  make(5, [](clSwipeControl& s) {
    s.touchEventsEnabled = true;
    s.touchDownNotification = "NTF_BTN_BACK";
    s.touchUpNotification = "NTF_BTN_GET_NOW";
  });
  engine::SceneObject* l = game.scene().createObject("Listener");
  clNotificationCenter::AddObserver(l->addComponent<Listener>(), "NTF_BTN_BACK");
  clNotificationCenter::AddObserver(l->getComponent<Listener>(), "NTF_BTN_GET_NOW");
  game.step(2);
  auto& in = game.input();
  const int f = game.frame();
  // The script is laid out ahead by frame number, and each single step below checks one stage of
  // it: outside, gripping, dragging, let go.
  in.touchDown(f + 1, 0, {288, 700});  // above the carousel
  in.touchMove(f + 2, 0, {288, 384});  // onto it
  in.touchMove(f + 3, 0, {200, 384});
  in.touchMove(f + 4, 0, {200, 700});  // off again
  in.touchDown(f + 10, 1, {300, 384});
  in.touchUp(f + 11, 1);  // listed once more as Ended
  game.step(1);
  EXPECT_FALSE(swipe->isRollOverStateOn);
  game.step(1);
  EXPECT_TRUE(swipe->isRollOverStateOn);
  EXPECT_TRUE(clSwipeControl::SwipeControlHasInputLock());
  game.step(1);
  EXPECT_LT(cursorX(), -0.5f);
  game.step(1);
  EXPECT_FALSE(swipe->isRollOverStateOn);
  EXPECT_TRUE(swipe->cursorAutoControl);  // the release chose a block
  // Sliding off lets go without the up notification; that one is sent when a finger lifts on the
  // carousel, as the second finger does.
  EXPECT_EQ(heard(), (std::vector<std::string>{"down"}));
  // Frame f + 4 has just run, so this lift is still ahead. The next eight frames also take in the
  // second finger's tap.
  in.touchUp(f + 5, 0);
  game.step(8);
  EXPECT_EQ(heard(), (std::vector<std::string>{"down", "down", "up"}));
}

// A button in front of the carousel: a drag that began on the carousel passes over it and ends
// on it without pressing it; a tap on it presses it.
TEST_F(SwipeFixture, ADragOverTheCarouselNeverPressesAButton) {
  make(5);
  engine::SceneObject* b = game.scene().createObject("Button");
  // The camera stands at z -10, so -1 puts the button before the carousel. Its x of 2 is 288 + 2 *
  // 76.8, about pixel 442.
  b->transform().setPosition({2, 0, -1});
  b->addComponent<engine::CircleCollider2D>()->radius = 0.5f;
  auto* button = b->addComponent<clMenuTouchComponent>();
  button->touchEventsEnabled = true;
  button->touchUpNotification = "NTF_BTN_GET_NOW";
  button->pCamera = engine::findObject("MenuCamera")->getComponent<engine::Camera>();
  engine::SceneObject* l = game.scene().createObject("Listener");
  clNotificationCenter::AddObserver(l->addComponent<Listener>(), "NTF_BTN_GET_NOW");
  game.step(2);
  auto& in = game.input();
  const int f = game.frame();
  const engine::Vector2 onCarousel{134, 384}, onButton{442, 384};
  in.touchDown(f + 1, 0, onCarousel).dragTouch(f + 2, f + 10, 0, onCarousel, onButton).touchUp(f + 12, 0);
  game.step(16);
  EXPECT_TRUE(heard().empty());
  // Checked four frames after the release, while the row is still gliding back to block 0.
  EXPECT_NE(cursorX(), 0.0f);  // the row moved instead

  // A separate finger pressing and lifting on the button, to show that the silence above was due
  // to the drag and not to a dead button.
  in.touchDown(f + 40, 1, onButton).touchUp(f + 43, 1);
  game.step(30);
  EXPECT_EQ(heard(), (std::vector<std::string>{"up"}));
}

TEST_F(SwipeFixture, TheLockEndsWithTheCarouselAndAnInactiveOneIgnoresInput) {
  make(3);
  game.step();
  const int f = game.frame();
  game.input().mouseDown(f + 1, kCentre);
  game.step();
  ASSERT_TRUE(clSwipeControl::SwipeControlHasInputLock());
  // Destroyed with the button still held, so the lock has to go with its holder; otherwise later
  // carousels would stay blocked.
  engine::destroyImmediate(&swipe->object());
  EXPECT_FALSE(clSwipeControl::SwipeControlHasInputLock());

  // The mouse was never released, so this carousel is created under a held pointer and still must
  // not grip it.
  make(3, [](clSwipeControl& s) { s.isInputEnabled = false; });
  game.step(2);
  EXPECT_FALSE(swipe->isRollOverStateOn);
  EXPECT_FALSE(clSwipeControl::SwipeControlHasInputLock());
}

TEST_F(SwipeFixture, CustomBlocksNeedAnObjectWithABlock) {
  make(2);
  engine::LogCapture log;
  EXPECT_EQ(swipe->AppendCustomBlock(nullptr), nullptr);
  engine::SceneObject* bare = game.scene().createObject("Bare");
  EXPECT_EQ(swipe->AppendCustomBlock(bare), nullptr);
  EXPECT_TRUE(log.contains("ERROR: Cannot add a null object to the swipe control!"));
  EXPECT_TRUE(log.contains("ERROR: Unable to get swipe control block script from object: Bare"));

  engine::SceneObject* good = game.scene().createObject("Good");
  // Place in the row is overwritten: as block 2 it gets x 2 * 2.5 = 5 and y 0, while z stays 3.
  good->transform().setLocalPosition({7, 7, 3});
  good->addComponent<clSwipeControlBlock>();
  clSwipeControlBlock* b = swipe->AppendCustomBlock(good);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->index, 2);
  EXPECT_EQ(b->transform().parent(), &swipe->cursor->transform());
  EXPECT_EQ(b->originalPosition, (engine::Vector3{5, 0, 3}));  // its own depth kept
  EXPECT_EQ(swipe->blocks[1]->object().name(), "SwipeBlock1");
  // The custom block counts towards the range: three blocks end at -5.
  EXPECT_FLOAT_EQ(swipe->cursorMin, -5.0f);
}

}  // namespace
