// Buttons through the real 2D colliders, the menu camera and the bus, with scripted input.
#include <algorithm>

#include "MenuFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clNotificationCenter.h"

namespace {
// The log is one static shared by the listener and the test bodies, and it outlives a single test.
// SetUp clears it, and a loop over several cases has to clear it again before each one.
std::vector<std::string>& heard() {
  static std::vector<std::string> h;
  return h;
}
// The words recorded name the phase of the press, not the notification: the fixture's button posts
// BTN_SOUND on press and BTN_PLAY on release, so a full click reads "down", "up".
struct Listener : engine::Component {
  void NTF_BTN_PLAY(const clNotification& n) {
    std::string a, b;
    n.mTryGetString(NTF::KEY_DATA_STR, a);
    n.mTryGetString(NTF::KEY_DATA_STR2, b);
    // A post without data is recorded as plain "up"; one with data adds both values, so "7" and
    // "x" give "up:7,x".
    heard().push_back("up" + (n.pData ? ":" + a + "," + b : std::string()));
  }
  void NTF_BTN_SOUND() { heard().push_back("down"); }
  void NTF_BACK_BTN_PRESSED() { heard().push_back("back"); }
};

// The screen centre of the 576 x 768 window maps to the world origin.
const engine::Vector2 kOnButton{288, 384};
const engine::Vector2 kOffButton{288, 700};

struct MenuTouchTest : menu_test::MenuFixture {
  clMenuTouchComponent* button = nullptr;
  void SetUp() override {
    MenuFixture::SetUp();
    heard().clear();
    // Observers are added with a name alone, so the registry must already tie each name to a
    // method of Listener.
    engine::ComponentRegistry::global()
        .define<Listener>("MenuTouchListener")
        .message("NTF_BTN_PLAY", &Listener::NTF_BTN_PLAY)
        .message("NTF_BTN_SOUND", &Listener::NTF_BTN_SOUND)
        .message("NTF_BACK_BTN_PRESSED", &Listener::NTF_BACK_BTN_PRESSED);
    Listener* l = game.scene().createObject("Listener")->addComponent<Listener>();
    for (const std::string* n : {&NTF::BTN_PLAY, &NTF::BTN_SOUND, &NTF::BACK_BTN_PRESSED})
      clNotificationCenter::AddObserver(l, *n);
    makeManager();
    button = makeButton("Play", {0, 0, 0}, NTF::BTN_SOUND, NTF::BTN_PLAY);
    game.input();
  }
  // The 2 x 1 collider is what the pointer hits, centred on pos. A smaller z is nearer to the menu
  // camera, which the overlap and key tests rely on.
  clMenuTouchComponent* makeButton(const std::string& name, engine::Vector3 pos, const std::string& down,
                                   const std::string& up) {
    engine::SceneObject* o = game.scene().createObject(name);
    o->transform().setPosition(pos);
    o->addComponent<engine::BoxCollider2D>()->size = {2, 1};
    auto* b = o->addComponent<clMenuTouchComponent>();  // after the manager: takes its camera
    b->touchEventsEnabled = true;
    b->touchDownNotification = down;
    b->touchUpNotification = up;
    return b;
  }
  // Counts from the current frame at the time of the call, so at(1) is the frame the next step
  // runs, even after earlier steps.
  int at(int offset) const { return game.frame() + offset; }
};
}  // namespace

TEST_F(MenuTouchTest, FingerPressAndLiftOnTheButtonPostsDownThenUpAndRestoresTheScale) {
  game.input().touchDown(at(1), 0, kOnButton).touchUp(at(3), 0);
  game.step();
  EXPECT_EQ(heard(), (std::vector<std::string>{"down"}));
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.1f);
  // The lift is scripted for the third frame and one has run, so two more reach it.
  game.step(2);
  EXPECT_EQ(heard(), (std::vector<std::string>{"down", "up"}));
  game.step();
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

TEST_F(MenuTouchTest, AReleaseOffTheButtonPostsNothingMore) {
  struct Case {
    const char* what;
    std::function<void(engine::ScriptedInput&, int)> script;
  };
  // Both scripts leave the button a frame before the release, so the release itself happens at
  // kOffButton.
  const Case cases[] = {
      {"finger slides off, then lifts",
       [](engine::ScriptedInput& in, int f) {
         in.touchDown(f + 1, 0, kOnButton).touchMove(f + 2, 0, kOffButton).touchUp(f + 3, 0);
       }},
      {"mouse drags off, then releases",
       [](engine::ScriptedInput& in, int f) {
         in.mouseDown(f + 1, kOnButton).mouseMove(f + 2, kOffButton).mouseUp(f + 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    heard().clear();
    c.script(game.input(), game.frame());
    // The scripts end on the third frame; the two extra frames would expose a late "up".
    game.step(5);
    EXPECT_EQ(heard(), (std::vector<std::string>{"down"}));
    // Both cases use the same button, so a rollover state left on would carry into the next one.
    EXPECT_FALSE(button->isRollOverStateOn);
  }
}

TEST_F(MenuTouchTest, MouseClickPostsTheUpOnRelease) {
  game.input().mouseDown(at(1), kOnButton).mouseUp(at(3));
  game.step(2);
  EXPECT_EQ(heard(), (std::vector<std::string>{"down"}));
  game.step();
  EXPECT_EQ(heard(), (std::vector<std::string>{"down", "up"}));
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

// Quick taps: a phone's finger or a touchpad's click that goes down and up inside one frame.
TEST_F(MenuTouchTest, APressAndReleaseInOneFrameStillClick) {
  // These edit the input state directly, so both edges fall in one frame. Code that looked only at
  // whether the pointer is held at the end of the frame would miss the tap.
  const std::function<void(engine::InputState&)> taps[] = {
      [](engine::InputState& s) {
        s.touchDown(0, kOnButton);
        s.touchUp(0, kOnButton);
      },
      [](engine::InputState& s) {
        // The button calls carry no position, so the mouse has to be moved first.
        s.mouseMove(kOnButton);
        s.mouseButton(0, true);
        s.mouseButton(0, false);
      },
  };
  for (const auto& tap : taps) {
    heard().clear();
    game.input().at(at(1), tap);
    game.step(4);
    EXPECT_EQ(heard(), (std::vector<std::string>{"down", "up"}));
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
  }
}

TEST_F(MenuTouchTest, DataValuesTravelWithThePostAndAnEmptyFirstValueSendsNone) {
  button->touchNotificationHash = "7";
  button->touchNotificationHash2 = "x";
  game.input().touchDown(at(1), 0, kOnButton).touchUp(at(2), 0);
  game.step(3);
  // The second value is still "x", yet the post carries no data at all: the first value alone
  // decides.
  button->touchNotificationHash = "";
  game.input().touchDown(at(1), 0, kOnButton).touchUp(at(2), 0);
  game.step(3);
  EXPECT_EQ(heard(), (std::vector<std::string>{"down", "up:7,x", "down", "up"}));
}

TEST_F(MenuTouchTest, DisabledInputIgnoresPressesUntilRestored) {
  button->SetInputEnabled(false);
  EXPECT_FALSE(button->getComponent<engine::Collider2D>()->enabled());
  game.input().touchDown(at(1), 0, kOnButton).touchUp(at(2), 0);
  game.step(3);
  EXPECT_TRUE(heard().empty());
  // The button was enabled before SetInputEnabled(false), so restoring brings it back to enabled.
  button->RestorePreviousInputState();
  EXPECT_TRUE(button->isInputEnabled);
  game.input().touchDown(at(1), 0, kOnButton).touchUp(at(2), 0);
  game.step(3);
  EXPECT_EQ(heard(), (std::vector<std::string>{"down", "up"}));
}

TEST_F(MenuTouchTest, OfOverlappingButtonsOnlyTheNearestReacts) {
  button->touchUpNotification = NTF::BACK_BTN_PRESSED;
  button->touchDownNotification.clear();
  // Both buttons cover the touched point. The rear one would be heard as "back", so a lone "up"
  // shows that the one at z -1 took the touch.
  makeButton("Front", {0, 0, -1}, "", NTF::BTN_PLAY);
  game.input().touchDown(at(1), 0, kOnButton).touchUp(at(2), 0);
  game.step(3);
  EXPECT_EQ(heard(), (std::vector<std::string>{"up"}));
}

TEST_F(MenuTouchTest, KeysPressTheMarkedButtonsOfTheNearestLayer) {
  button->enterKey = true;
  // Placed 3 units from Play but at the same z, so both belong to one layer and each key finds its
  // own button. It has no press notification, so Escape is heard as "back" alone.
  clMenuTouchComponent* back = makeButton("Back", {0, 3, 0}, "", NTF::BACK_BTN_PRESSED);
  back->backKey = true;
  game.step(3);  // the manager settles
  game.input().tapKey(at(1), engine::KeyCode::Escape).tapKey(at(3), engine::KeyCode::Return);
  game.step(4);
  EXPECT_EQ(heard(), (std::vector<std::string>{"back", "down", "up"}));
  // A button layer in front (a popup) keeps the keys to itself.
  heard().clear();
  // It overlaps neither marked button and has no key flag itself; being at z -6 is enough to keep
  // Space and Escape from the layer at z 0.
  makeButton("PopupButton", {0, -3, -6}, "", "");
  game.input().tapKey(at(1), engine::KeyCode::Space).tapKey(at(3), engine::KeyCode::Escape);
  game.step(4);
  EXPECT_TRUE(heard().empty());
}
