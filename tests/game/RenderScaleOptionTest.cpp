// The options menu's picture row, pressed with the scripted mouse: each press steps the render
// scale to the next choice, the caption says it, and the choice is in the save folder at once.
#include <fstream>
#include <iterator>

#include "MenuSceneFixture.h"
#include "engine/render/RenderScale.h"
#include "src/core/clGameData.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clOptRenderScale.h"

namespace {
struct RenderScaleOption : menu_scene::MenuScene {
  std::string saved() const {
    std::ifstream f(s.game.savedFile("render-scale.txt"));
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }
  std::string caption() const {
    for (const auto& b : clMenuTouchComponent::mLive())
      if (b && b->touchUpNotification == NTF::BTN_RENDER_SCALE)
        if (auto* row = b->object().getComponent<clOptRenderScale>()) return row->txtValue->text;
    return "";
  }
};
}  // namespace

TEST_F(RenderScaleOption, EachPressStepsToTheNextChoiceAndKeepsIt) {
  engine::renderScale() = engine::RenderScale{};
  ASSERT_TRUE(press(NTF::BTN_SETTINGS) && settle());
  EXPECT_EQ(caption(), "picture: auto");
  const struct {
    float fixed;
    const char* caption;
    const char* file;
  } steps[] = {{1.0f, "picture: 100%", "100\n"},
               {0.85f, "picture: 85%", "85\n"},
               {0.7071f, "picture: 71%", "71\n"},
               {0, "picture: auto", "auto\n"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.caption);
    ASSERT_TRUE(press(NTF::BTN_RENDER_SCALE));
    EXPECT_NEAR(engine::renderScale().fixed(), step.fixed, 0.01f);
    EXPECT_EQ(caption(), step.caption);
    EXPECT_EQ(saved(), step.file);
  }
  // A later start reads the choice back.
  engine::renderScale().setFixed(0.85f);
  ASSERT_TRUE(engine::saveRenderScaleSetting());
  engine::renderScale() = engine::RenderScale{};
  engine::loadRenderScaleSetting();
  EXPECT_FLOAT_EQ(engine::renderScale().fixed(), 0.85f);
  engine::renderScale() = engine::RenderScale{};
}

// The caption is made in the language of the moment: switched on the same card, it follows.
TEST_F(RenderScaleOption, TheCaptionFollowsALanguageSwitchedOnTheSameCard) {
  engine::renderScale() = engine::RenderScale{};
  ASSERT_TRUE(press(NTF::BTN_SETTINGS) && settle());
  ASSERT_EQ(caption(), "picture: auto");
  const int before = clGameData::pLocalization.pLanguageIdx;
  ASSERT_TRUE(press(NTF::BTN_LANGUAGE) && settle());
  ASSERT_NE(clGameData::pLocalization.pLanguageIdx, before);
  EXPECT_NE(caption(), "picture: auto");
  EXPECT_EQ(caption(), clOptRenderScale::mCaption(0));
}
