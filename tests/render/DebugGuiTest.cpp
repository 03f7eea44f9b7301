#include <gtest/gtest.h>
#include <imgui.h>

#include "RenderSupport.h"
#include "engine/render/Gui.h"

using namespace engine;

namespace {
// A debug panel with one button, as the developer console draws them.
struct Panel : Component {
  int clicks = 0;
  int guiPasses = 0;
  void onGui() override {
    ++guiPasses;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::Begin("Panel", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize);
    if (ImGui::Button("DELETE PROFILES", ImVec2(120, 30))) ++clicks;
    ImGui::End();
  }
};
}  // namespace

TEST(DebugGui, RunsHeadlessAndTakesScriptedClicks) {
  render_test::TestScene ts(RenderMode::Headless, 320, 240);
  ASSERT_TRUE(ts.render);
  EXPECT_FALSE(ts.render->hasGpu());
  auto* panel = ts.make("Console")->addComponent<Panel>();
  int f = ts.nextFrame();
  // The button sits near the top left; screen points count from the bottom left.
  Vector2 onButton{40, 240 - 20};
  ts.input->mouseMove(f, onButton).mouseDown(f + 2, onButton).mouseUp(f + 4);
  ts.step(3);
  EXPECT_EQ(panel->clicks, 0) << "pressed, not yet released";
  ts.step(3);
  EXPECT_EQ(panel->clicks, 1);
  EXPECT_EQ(panel->guiPasses, 6) << "the overlay pass runs every frame";
  // A click elsewhere does nothing.
  f = ts.nextFrame();
  ts.input->mouseMove(f, {300, 10}).mouseDown(f + 1, {300, 10}).mouseUp(f + 2);
  ts.step(4);
  EXPECT_EQ(panel->clicks, 1);
}
