/*
 * Checks the animator's state changes, blending, events and layers by stepping time by hand with
 * advance and reading the result from a child transform. A template in JSON supplies the clips, a
 * component that collects events and the "Pivot" child they move. The clips hold constant poses,
 * so a position or scale shows directly which states are in force and with what weight. One test
 * at the end builds its states in code instead.
 */
#include <gtest/gtest.h>

#include "RenderSupport.h"
#include "engine/anim/Animator.h"
#include "engine/resources/Template.h"

using namespace engine;

namespace {
// Records the animation events it receives.
struct EventSink : Component {
  std::vector<std::string> got;
  void onBounce(std::string arg) { got.push_back("bounce:" + arg); }
  void onSplash() { got.push_back("splash"); }
};

// The part of a state's name before the dot is its layer, so there are two: "Base Layer" and
// "Arms". Each key is a time followed by x, y, z. Idle holds x = 0 and the left hand x = 10, so
// during a fade x is ten times the left hand's weight.
const char* kRacer = R"({
  "name": "Racer",
  "components": [
    { "type": "EventSink" },
    { "type": "Animator", "states": [
      { "name": "Base Layer.BoiaIdle", "loop": true, "length": 1,
        "tracks": [ { "path": "Pivot", "position": [[0, 0, 0, 0], [1, 0, 0, 0]] } ],
        "events": [ { "time": 0.5, "name": "onBounce", "argument": "idle" } ] },
      { "name": "Base Layer.BoiaLeftHand", "loop": false, "length": 1,
        "tracks": [ { "path": "Pivot", "position": [[0, 10, 0, 0], [1, 10, 0, 0]] } ],
        "events": [ { "time": 0.25, "name": "onSplash" } ] },
      { "name": "Arms.Empty", "loop": true },
      { "name": "Arms.Fly", "loop": true, "length": 1,
        "tracks": [ { "path": "Pivot", "scale": [[0, 2, 2, 2], [1, 2, 2, 2]] } ] }
    ] } ],
  "children": [ { "name": "Pivot" } ] })";

class AnimatorTest : public ::testing::Test {
 protected:
  // The component and its messages must be registered before the template is instantiated, because
  // the template names the type and the clips' events name the messages.
  void SetUp() override {
    ComponentRegistry::global()
        .define<EventSink>("EventSink")
        .message("onBounce", &EventSink::onBounce)
        .message("onSplash", &EventSink::onSplash);
    std::string error;
    tmpl = parseTemplate(kRacer, "Racer.json", &error);
    ASSERT_TRUE(tmpl) << error;
    root = instantiate(*tmpl);
    ASSERT_TRUE(root);
    anim = root->getComponent<Animator>();
    sink = root->getComponent<EventSink>();
    pivot = root->transform().find("Pivot");
  }
  // Declared first, so it is destroyed after root, which lives in its scene.
  render_test::TestScene ts;
  std::shared_ptr<const Template> tmpl;
  Ref<SceneObject> root;
  Animator* anim = nullptr;
  EventSink* sink = nullptr;
  Transform* pivot = nullptr;
};
}  // namespace

TEST_F(AnimatorTest, CrossFadeBlendsWeightsAndPoseOverTheDuration) {
  const int idle = Animator::stringToHash("Base Layer.BoiaIdle");
  const int left = Animator::stringToHash("Base Layer.BoiaLeftHand");
  EXPECT_EQ(anim->currentStateHash(0), idle) << "a layer starts in its first state";
  anim->advance(0.1f);
  anim->crossFade(left, 0.4f);
  EXPECT_TRUE(anim->isInTransition(0));
  struct Row {
    // The fade lasts 0.4, and the steps add up to 0.1, 0.2 and 0.4: weights 0.25, 0.5 and 1, and x
    // = 2.5, 5 and 10.
    float dt, wLeft, x;
  } rows[] = {{0.1f, 0.25f, 2.5f}, {0.1f, 0.5f, 5.0f}, {0.2f, 1.0f, 10.0f}};
  for (const Row& r : rows) {
    anim->advance(r.dt);
    EXPECT_NEAR(anim->stateWeight(left), r.wLeft, 1e-4f);
    EXPECT_NEAR(anim->stateWeight(idle), 1 - r.wLeft, 1e-4f);
    EXPECT_NEAR(pivot->localPosition().x, r.x, 1e-3f);
  }
  EXPECT_FALSE(anim->isInTransition(0));
  EXPECT_EQ(anim->currentStateHash(0), left);
  // The other layer is untouched: its empty state leaves the scale alone; Fly overrides it.
  EXPECT_FLOAT_EQ(pivot->localScale().x, 1.0f);
  // No advance follows: play applies the pose itself. The Arms layer changes the scale while the
  // position from the base layer stays.
  anim->play(Animator::stringToHash("Arms.Fly"));
  EXPECT_FLOAT_EQ(pivot->localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(pivot->localPosition().x, 10.0f);
}

TEST_F(AnimatorTest, AFadeStartedDuringAnotherStartsFromThePoseShown) {
  const int idle = Animator::stringToHash("Base Layer.BoiaIdle");
  const int left = Animator::stringToHash("Base Layer.BoiaLeftHand");
  anim->crossFade(left, 0.4f);
  anim->advance(0.2f);
  ASSERT_NEAR(pivot->localPosition().x, 5.0f, 1e-3f);
  // The new fade starts from the blended x = 5 and not from the left hand's 10. Halfway through
  // its 0.4 seconds x is near 2.5, and after about 0.5 seconds it has reached 0.
  anim->crossFade(idle, 0.4f);  // back before the first fade ended: no jump
  anim->advance(0.001f);
  EXPECT_NEAR(pivot->localPosition().x, 5.0f, 0.05f);
  anim->advance(0.2f);
  EXPECT_NEAR(pivot->localPosition().x, 2.5f, 0.05f);
  anim->advance(0.3f);
  EXPECT_NEAR(pivot->localPosition().x, 0.0f, 1e-3f);
  EXPECT_FALSE(anim->isInTransition(0));
}

TEST_F(AnimatorTest, EventsFireByNameOncePerPassAndPlayIsImmediate) {
  // The event is at 0.5 in a clip of length 1, so it falls due at 0.5, 1.5 and 2.5, the last of
  // them on the final step.
  for (int i = 0; i < 25; ++i) anim->advance(0.1f);  // 2.5 loops of the idle clip
  EXPECT_EQ(sink->got, (std::vector<std::string>{"bounce:idle", "bounce:idle", "bounce:idle"}));
  sink->got.clear();
  anim->play(Animator::stringToHash("Base Layer.BoiaLeftHand"));
  EXPECT_FLOAT_EQ(pivot->localPosition().x, 10.0f) << "play shows the new state at once";
  // Two seconds pass over a clip of one second, with its event at 0.25.
  for (int i = 0; i < 20; ++i) anim->advance(0.1f);  // a clip that does not loop fires once
  EXPECT_EQ(sink->got, (std::vector<std::string>{"splash"}));
  anim->speed = 0;
  anim->play(Animator::stringToHash("Base Layer.BoiaIdle"));
  anim->advance(1.0f);
  EXPECT_NEAR(anim->normalizedTime(0), 0.0f, 1e-6f) << "speed 0 holds the clip";
}

TEST_F(AnimatorTest, UnknownStatesAreLoggedAndChangeNothing) {
  LogCapture log;
  // Keeps the expected message off the console; the capture still receives it.
  logging::setStderr(false);
  int before = anim->currentStateHash(0);
  anim->crossFade(Animator::stringToHash("Base Layer.Nope"), 0.2f);
  logging::setStderr(true);
  EXPECT_EQ(anim->currentStateHash(0), before);
  EXPECT_TRUE(log.containsText("no state with hash"));
}

TEST(AnimatorStates, HandOverByItselfAfterTheExitTime) {
  render_test::TestScene ts;
  SceneObject* o = ts.make("A");
  auto* a = o->addComponent<Animator>();
  AnimState s1;
  s1.name = "Base Layer.One";
  s1.length = 1;
  s1.next = "Base Layer.Two";
  // The clip is 1 long, so the change falls due 0.5 seconds in. The first step stops at 0.4, and
  // the second reaches 0.6.
  s1.exitTime = 0.5f;
  s1.fade = 0.2f;
  AnimState s2;
  s2.name = "Base Layer.Two";
  s2.length = 1;
  a->states = {s1, s2};
  a->advance(0.4f);
  EXPECT_EQ(a->currentStateHash(0), Animator::stringToHash("Base Layer.One"));
  a->advance(0.2f);
  // The new state is reported as current as soon as the fade begins. The fade takes 0.2 seconds
  // and at most 0.1 has passed since the exit time, so the transition is still running.
  EXPECT_EQ(a->currentStateHash(0), Animator::stringToHash("Base Layer.Two"));
  EXPECT_TRUE(a->isInTransition(0));
}
