// The small menu widgets and the shadow behind menus: the level block's number, the ad cover on
// tall and ordinary screens, and the shadow's fades.
#include <algorithm>

#include "MenuFixture.h"
#include "engine/resources/Template.h"
#include "src/ui/clAdsCover.h"
#include "src/ui/clFadeShadow.h"
#include "src/ui/clMenuCamera.h"
#include "src/ui/clWgtLevelBlock.h"

namespace {
using menu_test::MenuFixture;
using MenuWidgets = MenuFixture;
}  // namespace

TEST_F(MenuWidgets, ALevelBlockShowsItsIdCountedFromOne) {
  // The ids count from zero: 0 is shown as 1, and 9 as 10, which also covers the step to two
  // digits.
  for (auto [id, shown] : {std::pair{0, "1"}, std::pair{9, "10"}}) {
    engine::SceneObject* o = game.scene().createObject("Block");
    auto* number = game.scene().createObject("Number")->addComponent<engine::TextMesh>();
    number->transform().setParent(&o->transform(), false);
    auto* block = o->addComponent<clWgtLevelBlock>();
    block->id = id;
    block->txtID = number;
    // The id and the text object are set before this step because the block writes its number
    // during it.
    game.step();
    EXPECT_EQ(number->text, shown);
  }
}

TEST_F(MenuWidgets, TheAdCoverMovesDownOnlyOnTallScreensAndThenStops) {
  for (bool tall : {true, false}) {
    SCOPED_TRACE(tall ? "tall screen" : "ordinary screen");
    clMenuCamera::isIphoneX = tall;
    engine::SceneObject* cover = game.scene().createObject("Cover");
    cover->transform().setPosition({0, 3, 0});
    auto* ads = game.scene().createObject("AdsCover")->addComponent<clAdsCover>();
    ads->adsCover = cover;
    // The cover acts after one second: 59 frames are 0.983 s, and the two below bring it to 1.017
    // s.
    game.step(59);  // 59 / 60 s: not yet
    EXPECT_FLOAT_EQ(cover->transform().position().y, 3.0f);
    EXPECT_TRUE(ads->enabled());
    game.step(2);
    EXPECT_FLOAT_EQ(cover->transform().position().y, tall ? 2.25f : 3.0f);
    EXPECT_FALSE(ads->enabled()) << "acts once";
    // Another full second: a cover that acted again would go from 2.25 down to 1.5.
    game.step(60);
    EXPECT_FLOAT_EQ(cover->transform().position().y, tall ? 2.25f : 3.0f);
  }
  // The flag is static, so it is put back for later tests. The checks above are EXPECTs, which do
  // not leave the test early and so do not skip this line.
  clMenuCamera::isIphoneX = false;
}

TEST_F(MenuWidgets, TheShadowGoesUnderTheMenusFadesInAndOutAndRemovesItself) {
  makeManager();
  struct Case {
    const char* what;
    int framesBeforeFadeOut;
  };
  for (const Case& c : {Case{"asked to go once it is in", 40}, Case{"asked to go while fading in", 1}}) {
    SCOPED_TRACE(c.what);
    // Held by a Ref because the shadow destroys its own object; the Ref turning empty is both the
    // end of the loop and the final check.
    engine::Ref<engine::SceneObject> o = game.instantiate("Menus/Shadow");
    ASSERT_TRUE(o);
    clFadeShadow* shadow = o->getComponent<clFadeShadow>();
    game.step(c.framesBeforeFadeOut);
    EXPECT_EQ(o->transform().parent(), &manager->transform());
    shadow->RequestfadeOut();
    std::vector<int> states{shadow->currentState};
    float darkest = 0;
    // At most 120 frames, or 2 s. The Ref is tested before each pass, so the plain shadow pointer
    // is read only while its object is alive.
    for (int i = 0; i < 120 && o; ++i) {
      darkest = std::max(darkest, shadow->fader->fadeSprite->color.a);
      if (states.back() != shadow->currentState) states.push_back(shadow->currentState);
      game.step();
    }
    EXPECT_FALSE(o) << "removed after its fade-out";
    EXPECT_EQ(states.back(), clFadeShadow::STATE_WAIT_DIE);
    // 0x99 is 153, and 153 / 255 is 0.6. Reaching it even when the request came after one frame
    // shows that the request waits for the fade-in to finish.
    EXPECT_NEAR(darkest, 0x99 / 255.0f, 0.01f) << "the whole fade-in is shown first";
    EXPECT_TRUE(std::find(states.begin(), states.end(), clFadeShadow::STATE_FADE_OUT) != states.end());
  }
}
