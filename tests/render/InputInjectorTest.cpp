// Injected input (the steering bot's hand): queued during a frame, read by the game on the next
// one, after the device's own events; a new input system starts with nothing held.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
// Records what the game sees of the mouse in each update, and presses it in frame 2.
struct MouseWatcher : Component {
  std::vector<bool> held;
  std::vector<float> x;
  int updates = 0;
  void onUpdate() override {
    ++updates;
    held.push_back(Input::getMouseButton(0));
    x.push_back(Input::mousePosition().x);
    if (updates == 2) {
      InputInjector::mouseMove({300, 100});
      InputInjector::mouseButton(0, true);
    }
  }
};
}  // namespace

TEST(InputInjector, EventsReachTheGameOnTheNextFrameAfterTheDevice) {
  Scene scene;
  auto script = std::make_unique<ScriptedInput>();
  ScriptedInput& device = *script;
  installInput(scene, std::move(script));
  auto* watcher = scene.createObject("Watcher")->addComponent<MouseWatcher>();
  scene.step(1 / 60.0f);
  const int next = time().frameCount + 2;  // the frame after the injecting one
  device.mouseMove(next, {50, 100});       // the device moves the mouse in the same frame
  scene.step(1 / 60.0f);
  EXPECT_TRUE(InputInjector::pending());
  scene.step(1 / 60.0f);
  ASSERT_EQ(watcher->updates, 3);
  EXPECT_FALSE(watcher->held[1]);  // not in the frame that queued it
  EXPECT_TRUE(watcher->held[2]);
  EXPECT_FLOAT_EQ(watcher->x[2], 300);  // delivered after the device's move
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  EXPECT_FALSE(InputInjector::pending());
}

TEST(InputInjector, ANewInputSystemStartsWithNothingHeldOrQueued) {
  Input::state().mouseButton(0, true);
  Input::state().touchDown(3, {10, 10});
  InputInjector::mouseButton(1, true);
  Scene scene;
  installInput(scene, std::make_unique<ScriptedInput>());
  scene.step(1 / 60.0f);
  EXPECT_FALSE(Input::getMouseButton(0));
  EXPECT_FALSE(Input::getMouseButtonUp(0));  // the release is not news to the new scene
  EXPECT_FALSE(Input::getMouseButton(1));
  EXPECT_EQ(Input::touchCount(), 0);
}
