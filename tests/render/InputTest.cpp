/*
 * Checks how raw device events become the state a game polls once a frame. The scene tests queue
 * events on ts.input under frame numbers counted from nextFrame(), then each ts.step() plays one
 * frame and the static Input queries show its result. Events are queued before their frame is
 * stepped. The last test needs no scene: it feeds an InputState directly and marks the frames
 * itself with beginFrame.
 */
#include <gtest/gtest.h>

#include "RenderSupport.h"

using namespace engine;

TEST(Input, ScriptedTouchGoesThroughEveryPhase) {
  render_test::TestScene ts;
  int f = ts.nextFrame();
  // Finger 7 goes down at f, moves at f + 2 and lifts at f + 3. Finger 8 lands at f + 1 and is
  // still down at f + 4, so the cancel reaches it alone.
  ts.input->touchDown(f, 7, {10, 20}).touchMove(f + 2, 7, {15, 20}).touchUp(f + 3, 7);
  ts.input->touchDown(f + 1, 8, {50, 60}).cancelTouches(f + 4);
  std::vector<std::vector<std::pair<int, TouchPhase>>> seen;
  for (int i = 0; i < 6; ++i) {
    ts.step();
    std::vector<std::pair<int, TouchPhase>> frame;
    for (const Touch& t : Input::touches()) frame.push_back({t.fingerId, t.phase});
    seen.push_back(frame);
  }
  using P = TouchPhase;
  // One row for each frame from f to f + 5. A finger with no event in a frame is Stationary, and
  // an Ended or Canceled touch is listed for that one frame and gone in the next.
  std::vector<std::vector<std::pair<int, TouchPhase>>> want = {
      {{7, P::Began}},
      {{7, P::Stationary}, {8, P::Began}},
      {{7, P::Moved}, {8, P::Stationary}},
      {{7, P::Ended}, {8, P::Stationary}},
      {{8, P::Canceled}},
      {},
  };
  EXPECT_EQ(seen, want);
}

// A quick tap (a phone's, a touchpad's) can press and release inside one frame: the press is
// seen in that frame and the release in the next, so no reader misses either.
TEST(Input, APressAndReleaseInOneFrameAreSeenInTwoFrames) {
  render_test::TestScene ts;
  int f = ts.nextFrame();
  ts.input->touchDown(f, 1, {5, 5}).touchUp(f, 1);
  // The callback works on the input state within frame f, which puts all five events into a single
  // frame in a known order.
  ts.input->at(f, [](InputState& s) {
    s.mouseMove({7, 9});
    s.mouseButton(0, true);
    s.mouseButton(0, false);
    s.mouseButton(0, true);  // a second click in the same frame is the same click
    s.mouseButton(0, false);
  });
  ts.step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  // The button reads as held although the frame's last event was a release, because that release
  // is put off to the next frame.
  EXPECT_TRUE(Input::getMouseButton(0));
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_FALSE(Input::getMouseButtonUp(0));
  ts.step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(Input::getMouseButton(0));
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  // A third frame shows that the delayed release is reported once and leaves no touch behind.
  ts.step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::getMouseButtonUp(0));
  EXPECT_FALSE(Input::getMouseButton(0)) << "nothing stays held";
}

TEST(Input, MouseButtonsAndKeysReportHeldPressedReleased) {
  render_test::TestScene ts;
  int f = ts.nextFrame();
  // The drag spreads 40 pixels over two frames, so x is 120 at f + 1 and 140 at f + 2, where it
  // stays for the release.
  ts.input->mouseDown(f, {100, 30}).dragMouse(f + 1, f + 2, {100, 30}, {140, 30}).mouseUp(f + 3);
  ts.input->keyDown(f, KeyCode::Space).keyUp(f + 1, KeyCode::Space);
  struct Row {
    bool held, down, up;
    float x;
    bool key, keyDown, keyUp;
  };
  // Down and up hold for the one frame in which the change happens. The key's release at f + 1
  // therefore sets keyUp in the second row only, while the mouse button stays held until the
  // fourth.
  std::vector<Row> want = {{true, true, false, 100, true, true, false},
                           {true, false, false, 120, false, false, true},
                           {true, false, false, 140, false, false, false},
                           {false, false, true, 140, false, false, false}};
  for (const Row& w : want) {
    ts.step();
    // "Fire1" is expected to follow mouse button 0, so the named and the numbered queries are
    // checked against the same columns.
    EXPECT_EQ(Input::getButton("Fire1"), w.held);
    EXPECT_EQ(Input::getMouseButtonDown(0), w.down);
    EXPECT_EQ(Input::getButtonUp("Fire1"), w.up);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, w.x);
    EXPECT_EQ(Input::getKey(KeyCode::Space), w.key);
    EXPECT_EQ(Input::getKeyDown(KeyCode::Space), w.keyDown);
    EXPECT_EQ(Input::getKeyUp(KeyCode::Space), w.keyUp);
  }
  EXPECT_EQ(Input::touchCount(), 0) << "the mouse never poses as a touch";
  EXPECT_EQ(Input::deviceType(), DeviceType::Desktop);
  EXPECT_EQ(Input::screenWidth(), 160);
  EXPECT_EQ(Input::screenHeight(), 120);
  // The last event is due at f + 3, the fourth and final step, so nothing is left to play.
  EXPECT_TRUE(ts.input->finished());
}

// Whether the last press was a finger's, which hides keyboard hints: each case is a sequence of
// events (each event in its own frame unless it says "+": same frame as the one before).
TEST(Input, TheLastPressTellsAFingerFromAKeyOrAClick) {
  struct Case {
    const char* what;
    std::vector<std::string> events;
    bool touchedLast;
  };
  const Case cases[] = {
      {"nothing yet", {}, false},
      {"a finger", {"finger down", "finger up"}, true},
      {"a finger, then a key", {"finger down", "finger up", "key"}, false},
      {"a finger, then a click", {"finger down", "finger up", "click"}, false},
      {"the system's click copying the finger", {"finger down", "+click", "finger up"}, true},
      {"a finger, then a pad button", {"finger down", "finger up", "pad"}, false},
      {"a key, then a finger", {"key", "finger down"}, true},
      {"a mouse move after a finger", {"finger down", "finger up", "move"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new state for each case keeps an earlier case's last press from deciding this one.
    InputState s;
    // Taken by value, since the '+' is erased from the text and the cases are const.
    for (std::string e : c.events) {
      // Without beginFrame the event joins the frame before it. That is what makes "+click" a copy
      // of the finger's press, while a plain "click" in a later frame counts as a real mouse
      // press.
      if (e[0] == '+')
        e.erase(0, 1);
      else
        s.beginFrame();
      if (e == "finger down") s.touchDown(1, {5, 5});
      if (e == "finger up") s.touchUp(1, {5, 5});
      if (e == "key") s.key(KeyCode::Escape, true);
      if (e == "pad") s.padButton(PadButton::A, true);
      if (e == "click") s.mouseButton(0, true);
      if (e == "move") s.mouseMove({40, 40});
    }
    // Releases and moves are not presses, so they leave the answer as the last press set it.
    EXPECT_EQ(s.touchedLast(), c.touchedLast);
  }
}
