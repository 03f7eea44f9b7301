// The menus by keyboard and controller: the focus moves to the nearest button in the direction
// asked, A (or Enter) presses it, B goes back, and the mouse hides it again.
#include <gtest/gtest.h>

#include <map>

#include "GameFlowFixture.h"
#include "engine/resources/ComponentRegistry.h"
#include "src/core/clGameData.h"
#include "src/core/clMenuAutoplay.h"
#include "src/profile/clSwipeControl.h"
#include "src/ui/clMenuFocus.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clNotificationCenter.h"

namespace {
using flow_test::FirstScene;
using Move = clMenuFocus::Move;
using engine::PadButton;

// A layout of buttons at their places; each move from a button reaches the nearest one that way,
// preferring one straight ahead to a nearer one off to the side, and none past the edge.
TEST(MenuFocus, EachMoveReachesTheNearestButtonThatWay) {
  testing_support::HeadlessGame game;
  engine::logging::setStderr(false);  // the buttons have no menu camera here
  //   A . B . C
  //   D . E . F
  //       G       (I sits off to E's upper right, nearer than F but not in line)
  const std::map<char, engine::Vector2> places = {{'A', {-2, 2}}, {'B', {0, 2}},   {'C', {2, 2}},
                                                  {'D', {-2, 0}}, {'E', {0, 0}},   {'F', {2.5f, 0}},
                                                  {'G', {0, -3}}, {'I', {1, 0.9f}}};
  std::map<char, clMenuTouchComponent*> buttons;
  std::vector<clMenuTouchComponent*> all;
  for (auto [name, at] : places) {
    engine::SceneObject* o = game.scene().createObject(std::string(1, name));
    o->transform().setPosition({at.x, at.y, 0});
    buttons[name] = o->addComponent<clMenuTouchComponent>();
    all.push_back(buttons[name]);
  }
  struct Case {
    char from;
    Move move;
    char to;  // '-' for none
  } cases[] = {
      {'E', Move::Up, 'B'},    {'E', Move::Left, 'D'},  {'E', Move::Right, 'F'}, {'E', Move::Down, 'G'},
      {'A', Move::Right, 'B'}, {'A', Move::Down, 'D'},  {'C', Move::Down, 'F'},  {'G', Move::Up, 'E'},
      {'D', Move::Up, 'A'},    {'A', Move::Up, '-'},    {'G', Move::Down, '-'},  {'C', Move::Right, '-'},
      {'B', Move::Down, 'E'},  {'D', Move::Right, 'E'}, {'F', Move::Left, 'E'},
  };
  for (const Case& c : cases) {
    clMenuTouchComponent* got = clMenuFocus::mNeighbour(*buttons[c.from], c.move, all);
    const char name = got ? got->object().name()[0] : '-';
    EXPECT_EQ(name, c.to) << "from " << c.from << " moving " << int(c.move);
  }
  engine::logging::setStderr(true);
}

std::string focused() {
  clMenuManager* m = FirstScene::menus();
  clMenuTouchComponent* b = m ? m->pFocus.mFocused() : nullptr;
  return b ? b->touchUpNotification : "";
}

// The real main menu: the first move shows the focus on play; up, right and A open the options;
// B comes back, and the mouse hides the focus.
TEST(MenuFocus, TheControllerWalksTheRealMenusAndTheMouseHidesTheFocus) {
  FirstScene s;
  ASSERT_TRUE(s.bootToMenu());
  ASSERT_TRUE(s.stepUntil([] { return clMenuAutoplay::mRestingPlayButton() != nullptr; }, 120));
  auto tap = [&](PadButton b) {
    s.game.input().tapPad(s.game.frame() + 1, b);
    s.step(3);
  };
  EXPECT_EQ(focused(), "");
  tap(PadButton::DpadDown);
  EXPECT_EQ(focused(), "NTF_BTN_PLAY") << "the first move shows the focus where Enter would press";
  clMenuTouchComponent* play = FirstScene::menus()->pFocus.mFocused();
  engine::SceneObject* frame = nullptr;
  for (engine::Transform* c : play->transform().children())
    if (c->object().name() == "FocusFrame") frame = &c->object();
  ASSERT_TRUE(frame && frame->activeInHierarchy()) << "the focus is drawn around the button";
  tap(PadButton::DpadDown);
  EXPECT_EQ(focused(), "NTF_BTN_RATE_APP");
  tap(PadButton::DpadLeft);
  EXPECT_EQ(focused(), "NTF_BTN_LIKE");
  tap(PadButton::DpadUp);
  EXPECT_EQ(focused(), "NTF_BTN_PLAY");
  tap(PadButton::DpadUp);
  EXPECT_EQ(focused(), "NTF_BTN_SOUND");
  tap(PadButton::DpadRight);
  EXPECT_EQ(focused(), "NTF_BTN_SETTINGS");
  tap(PadButton::A);
  ASSERT_TRUE(s.stepUntil(
      [] { return FirstScene::menus()->activeSubMenuIndex == clMenuManager::SUB_IDX_OPTIONS; }, 120));
  EXPECT_NE(focused(), "") << "the focus stays shown on the new screen";
  EXPECT_NE(focused(), "NTF_BTN_SETTINGS");
  s.step(30);
  tap(PadButton::B);
  ASSERT_TRUE(s.stepUntil(FirstScene::menuUp, 120)) << "B goes back to the main menu";

  s.game.input().mouseMove(s.game.frame() + 1, {100, 100});
  s.step(2);
  EXPECT_EQ(focused(), "") << "the mouse hides the focus";
}

// The shop's carousel turns with the shoulder buttons and with left and right; up and down still
// move the focus between the shop's buttons.
TEST(MenuFocus, ShouldersAndLeftRightTurnTheShopsCarousel) {
  FirstScene s;
  ASSERT_TRUE(s.bootToMenu());
  ASSERT_TRUE(s.stepUntil([] { return clMenuAutoplay::mRestingPlayButton() != nullptr; }, 120));
  clNotificationCenter::PostNotification(nullptr, NTF::BTN_SHOP);
  clSwipeControl* carousel = nullptr;
  ASSERT_TRUE(s.stepUntil(
      [&] {
        carousel = clSwipeControl::lastKnownInstance.get();
        return carousel && carousel->isActiveAndEnabled() && FirstScene::menus()->IsMenuIdle();
      },
      240));
  s.step(60);
  const int first = carousel->GetActiveIndex();
  auto tap = [&](auto press) {
    press(s.game.input(), s.game.frame() + 1);
    s.step(90);  // the glide to the next block
  };
  tap([](engine::ScriptedInput& in, int f) { in.tapPad(f, PadButton::RightShoulder); });
  EXPECT_EQ(carousel->GetActiveIndex(), first + 1);
  tap([](engine::ScriptedInput& in, int f) { in.tapKey(f, engine::KeyCode::RightArrow); });
  EXPECT_EQ(carousel->GetActiveIndex(), first + 2);
  tap([](engine::ScriptedInput& in, int f) { in.tapPad(f, PadButton::LeftShoulder); });
  tap([](engine::ScriptedInput& in, int f) { in.tapPad(f, PadButton::DpadLeft); });
  EXPECT_EQ(carousel->GetActiveIndex(), first);
  tap([](engine::ScriptedInput& in, int f) { in.tapPad(f, PadButton::DpadUp); });
  EXPECT_EQ(carousel->GetActiveIndex(), first) << "up moves the focus, not the carousel";
  EXPECT_NE(focused(), "");
}

// In the race, where no menu is shown, Start asks for the pause the way the race's pause button
// does; on a menu it confirms like A.
struct PauseListener : engine::Component {
  inline static int heard = 0;
  void NTF_BTN_PAUSE() { ++heard; }
};

TEST(MenuFocus, StartAsksForThePauseInTheRaceAndConfirmsOnAMenu) {
  FirstScene s;
  engine::ComponentRegistry::global()
      .define<PauseListener>("FocusTestPauseListener")
      .message("NTF_BTN_PAUSE", &PauseListener::NTF_BTN_PAUSE);
  PauseListener::heard = 0;
  ASSERT_TRUE(s.bootToMenu());
  auto* listener = s.game.scene().createObject("Listener")->addComponent<PauseListener>();
  clNotificationCenter::AddObserver(listener, "NTF_BTN_PAUSE");
  ASSERT_TRUE(s.stepUntil([] { return clMenuAutoplay::mRestingPlayButton() != nullptr; }, 120));
  s.game.input().tapPad(s.game.frame() + 1, PadButton::Start);
  s.step(3);
  EXPECT_EQ(PauseListener::heard, 0) << "on the main menu Start presses play";
  ASSERT_TRUE(s.stepUntil(
      [] { return clGameData::pGame.pRunning && FirstScene::menus()->pSubMenu == nullptr; }, 60 * 10));
  s.game.input().tapPad(s.game.frame() + 1, PadButton::Start);
  s.step(3);
  EXPECT_EQ(PauseListener::heard, 1);
  clNotificationCenter::RemoveObserver(listener, "NTF_BTN_PAUSE");
}

}  // namespace
