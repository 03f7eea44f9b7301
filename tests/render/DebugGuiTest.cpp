#include <gtest/gtest.h>
#include <imgui.h>

#include "RenderSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugGui.h"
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

// The atlas is built beside the start and reaches the screen by the first frame: the panel's
// text is drawn as glyphs (many dark-light changes along a row through it), not as blocks.
TEST(DebugGui, TheTextIsDrawnFromTheFontAtlas) {
  render_test::TestScene ts(RenderMode::Offscreen, 320, 240);
  REQUIRE_GPU(ts);
  auto* cam = ts.make("Camera", {0, 0, -10})->addComponent<Camera>();
  cam->backgroundColor = Color::black();
  ts.make("Console")->addComponent<Panel>();
  ts.step(3);  // a window that fits its content shows from its second frame
  EXPECT_GT(debuggui::init()->width(), 1) << "the atlas's pixels are in its texture";
  auto img = ts.render->capture();
  ASSERT_TRUE(img);
  // The button's label: about 15 glyphs across the 120 x 30 button at the top left. Drawn from
  // the atlas, their strokes light a small part of it; from a blank texture, every glyph's whole
  // box would be lit.
  int lit = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 140; ++x) lit += img->pixel(x, y).r > 0.8f;
  EXPECT_GT(lit, 60) << "no label";
  EXPECT_LT(lit, 400) << "the label is blocks, not glyphs: " << lit;
}
