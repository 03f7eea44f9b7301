// The screen fader as the loader and the game manager call it (the same call every frame until
// it answers false), its drawing, and the menu camera's tall-screen detection.
#include <gtest/gtest.h>

#include "../support/HeadlessGame.h"
#include "engine/platform/Log.h"
#include "engine/render/Gui.h"
#include "src/race/clMainCamera.h"
#include "src/ui/clMenuCamera.h"
#include "src/ui/clScreenFader.h"

using engine::Color;

namespace {

// Depth doubles as the key of a fade: calls with this value address the same list entry, and the
// drawn item carries it.
constexpr int kDepth = -10;

class ScreenFaderTest : public ::testing::Test {
 protected:
  // The time scale is global, so the pause set by one test would otherwise leak into the next.
  void TearDown() override { engine::time().timeScale = 1; }

  // Repeats the call once per frame, as the callers do; returns the frames until it said false.
  int fadeUntilDone(float aBegin, float aEnd, float aDuration, bool aKill, int aLimit = 600,
                    Color aColor = Color::black()) {
    // The call comes before the step, so n counts the calls that said true, and no frame passes
    // after the one that says false.
    for (int n = 0; n < aLimit; ++n) {
      if (!clScreenFader::mFade(kDepth, aColor, aBegin, aEnd, aDuration, aKill)) return n;
      game.step();
    }
    // No expected frame count is negative, so a fade that never ends fails the test instead of
    // hanging it.
    return -1;
  }
  // Needs a live fader with a non-empty list. It takes the first entry, which is the kDepth fade
  // as long as that one was added first.
  static clScreenFader::stFade& fade() { return clScreenFader::pInstance->pFadeList.at(0); }
  // What the overlay pass draws now.
  std::vector<engine::gui::Item> overlay() {
    // Draws without stepping time, so the items show the fades exactly as the last frame or call
    // left them.
    engine::gui::beginPass();
    game.scene().runGuiHooks();
    return engine::gui::endPass();
  }

  testing_support::HeadlessGame game;
};

TEST_F(ScreenFaderTest, ARevealCreatesTheFaderCoversAtOnceAndLeavesNothingBehind) {
  EXPECT_FALSE(clScreenFader::pInstance);
  EXPECT_TRUE(clScreenFader::mFade(kDepth, Color::black(), 1, 0, 0.5f, true));
  ASSERT_TRUE(clScreenFader::pInstance);
  EXPECT_EQ(clScreenFader::pInstance->object().name(), "ScreenFader");
  game.step();
  auto items = overlay();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].depth, kDepth);
  // One frame of a 30-frame fade takes about 0.033 off the alpha, leaving 0.967; a second one
  // would already fall below 0.95.
  EXPECT_GT(items[0].tint.a, 0.95f);
  EXPECT_EQ(items[0].rect.width, engine::Input::screenWidth());
  EXPECT_EQ(items[0].rect.height, engine::Input::screenHeight());
  EXPECT_EQ(items[0].texture->image().pixel(0, 0), Color::black());

  // The 1 is the call and step made by hand above; 0.5 s at 60 frames a second gives 30.
  const int frames = 1 + fadeUntilDone(1, 0, 0.5f, true);
  EXPECT_NEAR(frames, 30, 1);
  EXPECT_TRUE(clScreenFader::pInstance->pFadeList.empty());  // removed by the call that said false
  // Taken while the object still lives: the emptied fader outlasts the call that emptied it and is
  // destroyed in the next step, which clears both references.
  engine::Ref<engine::SceneObject> holder = &clScreenFader::pInstance->object();
  game.step();
  EXPECT_FALSE(clScreenFader::pInstance);
  EXPECT_FALSE(holder);
}

TEST_F(ScreenFaderTest, ACoverStaysUntilARevealAtTheSameDepthRetargetsIt) {
  fadeUntilDone(0, 1, 0.5f, false);
  // Repeating a finished cover neither restarts it nor lets the fader go, because its entry stays
  // in the list.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(clScreenFader::mFade(kDepth, Color::black(), 0, 1, 0.5f, false));
    game.step();
  }
  ASSERT_TRUE(clScreenFader::pInstance);
  EXPECT_EQ(fade().pGUI.pAlpha.pCurrent, 1);
  EXPECT_EQ(overlay().at(0).tint.a, 1);
  // The reveal of the menu re-targets it (white asked, black kept) and fades out over 1 s.
  EXPECT_TRUE(clScreenFader::mFade(kDepth, Color::white(), 1, 0, 1.0f, true));
  EXPECT_EQ(clScreenFader::pInstance->pFadeList.size(), 1u);
  EXPECT_EQ(fade().pTexture->image().pixel(0, 0), Color::black());
  // The call above was not followed by a step, so the first call here falls in the same frame and
  // the count is still the full 60.
  EXPECT_NEAR(fadeUntilDone(1, 0, 1.0f, true, 600, Color::white()), 60, 1);
}

TEST_F(ScreenFaderTest, AFinishedFadeIsKeptOrRemovedByTheKillFlag) {
  fadeUntilDone(0, 1, 0.2f, false);
  EXPECT_FALSE(clScreenFader::mFade(kDepth, Color::black(), 0, 1, 0.2f, false));
  EXPECT_EQ(clScreenFader::pInstance->pFadeList.size(), 1u);
  // The fade has already ended, so this call removes it at once, without a frame in between.
  EXPECT_FALSE(clScreenFader::mFade(kDepth, Color::black(), 0, 1, 0.2f, true));
  EXPECT_TRUE(clScreenFader::pInstance->pFadeList.empty());
}

TEST_F(ScreenFaderTest, FadesRunWhileTheGameIsPausedAtASixteenthOfASecondPerFrame) {
  engine::time().timeScale = 0;
  // 32 frames for 0.5 s means a paused step near 0.016 s, against 30 frames at the running 1/60 s.
  // Scaled time would stand still and give -1.
  EXPECT_EQ(fadeUntilDone(1, 0, 0.5f, true), 32);
}

TEST_F(ScreenFaderTest, DepthsAreSeparateFadesAndKillingAMissingDepthDoesNothing) {
  clScreenFader::mFade(kDepth, Color::black(), 0, 1, 0.5f, false);
  clScreenFader::mFade(-20, Color(1, 1, 1, 1), 0, 1, 0.5f, false);
  ASSERT_EQ(clScreenFader::pInstance->pFadeList.size(), 2u);
  EXPECT_EQ(clScreenFader::pInstance->pTextureList.size(), 2u);
  clScreenFader::mFadeKill(5);
  EXPECT_EQ(clScreenFader::pInstance->pFadeList.size(), 2u);
  clScreenFader::mFadeKill(-20);
  ASSERT_EQ(clScreenFader::pInstance->pFadeList.size(), 1u);
  // The survivor must be the other depth, which shows that the kill matched its key and not a
  // position in the list.
  EXPECT_EQ(fade().pGUI.pDepth, kDepth);
}

// Zero length and equal ends cannot pass the end test by moving: both count as done at once.
TEST_F(ScreenFaderTest, DegenerateFadesFinishOnTheirFirstUpdate) {
  struct Case {
    float begin, end, duration;
  };
  for (Case c : {Case{1, 0, 0}, Case{0.5f, 0.5f, 1}}) {
    // One frame: the first call starts the fade and says true, the step updates it, and the second
    // call says false.
    EXPECT_EQ(fadeUntilDone(c.begin, c.end, c.duration, false), 1) << c.begin << " " << c.duration;
    EXPECT_FLOAT_EQ(fade().pGUI.pAlpha.pCurrent, c.end);
    // The kill flag was false, so the finished fade is still listed and the next case would
    // re-target it instead of starting fresh.
    clScreenFader::mFadeKill(kDepth);
  }
}

// The pair holds the aspect given to the race camera and whether it should count as tall.
class MenuCameraTest : public ::testing::TestWithParam<std::pair<float, bool>> {};

TEST_P(MenuCameraTest, TallScreensAreDetectedFromTheRaceCamerasAspect) {
  testing_support::HeadlessGame game;
  auto race = game.instantiate("Cameras/MainCamera");
  // Set before the menu camera exists, because the detection reads this camera and not the menu's
  // own.
  race->getComponent<engine::Camera>()->setAspect(GetParam().first);
  auto menu = game.instantiate("Cameras/MenuCamera");
  ASSERT_TRUE(clGameRefs::pMenuCamera);
  clMenuCamera* mc = clGameRefs::pMenuCamera->pScript.get();
  ASSERT_NE(mc, nullptr);
  // Capturing starts after both cameras are created, so the message has to come from the step that
  // follows.
  engine::LogCapture log;
  game.step();
  const bool tall = GetParam().second;
  EXPECT_EQ(clMenuCamera::isIphoneX, tall);
  EXPECT_EQ(log.contains("iPhone X detected"), tall);
  EXPECT_FLOAT_EQ(mc->pCamera->orthographicSize, tall ? 5.6f : 5.0f);
  EXPECT_FLOAT_EQ(mc->pViewSize.pHeight, 10);  // measured before the change
  EXPECT_FLOAT_EQ(mc->pViewSize.pWidth, 10 * mc->pCamera->aspect());
}

// The accepted band includes 0.46 to 0.5; 0.45 lies below it and 0.5625 (9:16) above it.
INSTANTIATE_TEST_SUITE_P(Aspects, MenuCameraTest,
                         ::testing::Values(std::pair{0.46f, true}, std::pair{0.5f, true},
                                           std::pair{0.48f, true}, std::pair{0.45f, false},
                                           std::pair{0.5625f, false}, std::pair{0.75f, false}));

}  // namespace
