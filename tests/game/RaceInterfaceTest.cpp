// The race interface from its template: the stage numbers, the gauge and the score, the finish
// line colours, the outcome lines and the tutorial hint; the top bar springing in and out.
#include <gtest/gtest.h>

#include <set>

#include "../support/HeadlessGame.h"
#include "engine/platform/Random.h"
#include "src/core/clGameData.h"
#include "src/race/clGameFx.h"
#include "src/race/clInterface.h"

namespace {

// Builds a live clInterface from the "Game/Interface" template in a headless scene and checks what
// it shows after a frame or a direct call. Input reaches it through the static clGameData, which
// the fixture clears before and after a test so that nothing carries over. SetUp sets the stage
// number, instantiates and steps one frame, so a fixture test starts with an interface already
// drawn once. Springs and fades are checked by stepping further frames. The last test leaves the
// fixture aside and covers the haptic roll settings of clGameFx.
class RaceInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetData();
    clGameData::pStage.pDisplay = 9;
    engine::random::seed(11);
    ASSERT_TRUE(game.instantiate("Cameras/MenuCamera"));
    auto obj = game.instantiate("Game/Interface");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use ui without
    // checking it for null.
    ASSERT_TRUE(obj);
    // Borrowed pointer: obj goes out of scope with SetUp, while the interface lives on in the
    // scene of game.
    ui = obj->getComponent<clInterface>();
    ASSERT_NE(ui, nullptr);
    game.step();
  }
  void TearDown() override { resetData(); }
  // Puts these three statics back to their default values; other clGameData statics, such as
  // pRacers, are left as they are.
  static void resetData() {
    clGameData::pStage = {};
    clGameData::pGame = {};
    clGameData::pProperties = {};
  }
  static float alpha(const engine::Ref<engine::TextMesh>& t) { return t->drawColor().a; }
  float topY() const { return ui->pivotTop->transform().localPosition().y; }

  testing_support::HeadlessGame game;
  clInterface* ui = nullptr;
};

TEST_F(RaceInterfaceTest, FirstFrameShowsTheStageNumbersAndHidesTheOutcome) {
  EXPECT_EQ(ui->txtLevelCurrent->text, "9");
  EXPECT_EQ(ui->txtLevelNext->text, "10");
  EXPECT_EQ(ui->txtOutcomeBold->text, "");
  EXPECT_EQ(ui->txtOutcomeRegular->text, "");
  EXPECT_EQ(alpha(ui->txtOutcomeBold), 0);
  EXPECT_EQ(alpha(ui->txtOutcomeRegular), 0);
  EXPECT_EQ(alpha(ui->faderTutorial->textObject), 0);
  EXPECT_EQ(ui->faderTutorialBase->fadeSprite->color.a, 0);
  EXPECT_EQ(ui->gaugeProgress->value, 0);
  // The top bar starts above the screen and springs to its place.
  EXPECT_GT(topY(), ui->pivotTop->showingPosition.y);
  // IsIdle is checked as well as the place, so the bar must have come to rest on its target and
  // not just be passing it.
  game.step(120);
  EXPECT_TRUE(ui->pivotTop->IsIdle());
  EXPECT_FLOAT_EQ(topY(), ui->pivotTop->showingPosition.y);
}

// The shown stage at the largest int (a profile from before its range checks) is drawn, with a
// next number, and no signed overflow.
TEST_F(RaceInterfaceTest, TheLargestStageNumberHasANextOne) {
  // The fixture's interface has already run its first frame with stage 9, so a second one is built
  // with the new number in place.
  clGameData::pStage.pDisplay = 2147483647;
  auto obj = game.instantiate("Game/Interface");
  ASSERT_TRUE(obj);
  game.step();
  clInterface* big = obj->getComponent<clInterface>();
  EXPECT_EQ(big->txtLevelCurrent->text, "2147483647");
  EXPECT_EQ(big->txtLevelNext->text, "2147483648");
}

TEST_F(RaceInterfaceTest, GaugeIsClampedAndStopsWithTheRaceWhileTheScoreKeepsUpdating) {
  clGameData::pGame.pRunning = true;
  struct Case {
    float progress, shown;
  };
  // One frame per case is enough, as the gauge takes the value without easing. Going from 1.0 down
  // to 0.0 shows that it follows progress both ways. 0.75 comes last because the check after the
  // race stops expects that value to remain.
  for (Case c : {Case{0.4f, 0.4f}, Case{1.7f, 1.0f}, Case{-0.5f, 0.0f}, Case{0.75f, 0.75f}}) {
    clGameData::pStage.pProgress = c.progress;
    game.step();
    EXPECT_FLOAT_EQ(ui->gaugeProgress->value, c.shown) << c.progress;
  }
  // With the race stopped, progress 0.1 must be ignored and the gauge stay at 0.75, while the
  // score of 12500 still arrives in the same frame.
  clGameData::pGame.pRunning = false;
  clGameData::pStage.pProgress = 0.1f;
  clGameData::pProperties.pScore = 12500;
  game.step();
  EXPECT_FLOAT_EQ(ui->gaugeProgress->value, 0.75f);
  EXPECT_EQ(ui->txtPoints->text, "12,500");
}

// The gauge's end lights up for a victory only; a kept interface starts the next race unlit.
TEST_F(RaceInterfaceTest, TheGaugesEndLightsUpOnlyForAVictory) {
  const engine::Color flag = ui->srGoalFlag->color;
  ui->LevelFinishLine();
  ui->LevelFailedEvent();
  EXPECT_EQ(ui->srNextLevelBase->color, ui->colorLevelBaseDefault) << "a defeat at the goal";
  EXPECT_EQ(ui->srGoalFlag->color, flag);
  ui->LevelFinishLine();
  ui->LevelCompletedEvent();
  EXPECT_EQ(ui->srNextLevelBase->color, ui->colorLevelBaseCompleted);
  EXPECT_EQ(ui->srGoalFlag->color, ui->colorLevelTextCompleted);
  // Were the two colours equal, the checks on srNextLevelBase would pass without it ever lighting
  // up.
  EXPECT_NE(ui->colorLevelBaseCompleted, ui->colorLevelBaseDefault);
  ui->mRestart();
  EXPECT_EQ(ui->srNextLevelBase->color, ui->colorLevelBaseDefault);
  EXPECT_EQ(ui->srGoalFlag->color, flag);
}

TEST_F(RaceInterfaceTest, VictoryShowsEveryPraiseOverTimeAndFadesTheLinesIn) {
  std::set<std::string> seen;
  // The praise varies from call to call, so the loop collects texts until six different ones are
  // seen, with 200 calls as the limit. An unexpected text would take one of the six places and
  // fail the comparison below.
  for (int i = 0; i < 200 && seen.size() < 6; ++i) {
    ui->LevelCompletedEvent();
    seen.insert(ui->txtOutcomeBold->text);
    EXPECT_EQ(ui->txtOutcomeRegular->text, "Level completed!");
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Impressive!", "Incredible!", "Fantastic!", "Wonderful!", "Awesome!",
                                         "Well done!"}));
  game.step(60);
  EXPECT_FLOAT_EQ(alpha(ui->txtOutcomeBold), 1);
  EXPECT_FLOAT_EQ(alpha(ui->txtOutcomeRegular), 1);
}

TEST_F(RaceInterfaceTest, DefeatEncouragesAndASecondCallRestartsTheFade) {
  ui->LevelFailedEvent();
  EXPECT_EQ(ui->txtOutcomeRegular->text, "Try again!");
  const std::set<std::string> words = {"So close!", "Pretty close!", "Almost!"};
  EXPECT_TRUE(words.count(ui->txtOutcomeBold->text)) << ui->txtOutcomeBold->text;
  // Twelve frames leave the fade unfinished. The check above 0.2 gives the later comparison
  // something to measure: from 0.3, say, one frame after the second call must show less than 0.15,
  // which a fade that simply went on could not.
  game.step(12);
  const float partway = alpha(ui->txtOutcomeBold);
  EXPECT_GT(partway, 0.2f);
  ui->LevelFailedEvent();
  game.step();
  EXPECT_LT(alpha(ui->txtOutcomeBold), partway / 2);
  EXPECT_LT(alpha(ui->txtOutcomeRegular), partway / 2);
}

TEST_F(RaceInterfaceTest, HideSpringsTheTopBarAwayAndTheTutorialFadesInAndOut) {
  // The bar first settles in its shown place, so Hide starts from rest.
  game.step(120);
  ui->Hide();
  game.step(120);
  EXPECT_FLOAT_EQ(topY(), ui->pivotTop->hiddenPosition.y);
  ui->ShowTutorial();
  game.step(60);
  EXPECT_FLOAT_EQ(alpha(ui->faderTutorial->textObject), 1);
  EXPECT_GT(ui->faderTutorialBase->fadeSprite->color.a, 0.5f);
  ui->HideTutorial();
  game.step(60);
  EXPECT_FLOAT_EQ(alpha(ui->faderTutorial->textObject), 0);
  EXPECT_FLOAT_EQ(ui->faderTutorialBase->fadeSprite->color.a, 0);
}

TEST(GameFxTest, TheHapticRollKeepsItsSettingsOnTheLiveInstance) {
  testing_support::HeadlessGame game;
  // No clGameFx exists yet, so this call must pass harmlessly and must not be remembered for the
  // instance added next.
  clGameFx::StartHapticRoll(clGameFx::eHapticRollMode::ENDLESS, 0.2f, 3, clGameFx::ImpactFeedback::Heavy,
                            true);
  auto* fx = game.scene().createObject("Fx")->addComponent<clGameFx>();
  EXPECT_EQ(fx->hapticRollMode, clGameFx::eHapticRollMode::DISABLED);  // nothing reached it before it lived
  clGameFx::StartHapticRoll(clGameFx::eHapticRollMode::TARGET_COUNT, 0.2f, 3, clGameFx::ImpactFeedback::Heavy,
                            true);
  EXPECT_EQ(fx->hapticRollMode, clGameFx::eHapticRollMode::TARGET_COUNT);
  EXPECT_EQ(fx->hapticRollTargetCount, 3);
  EXPECT_FLOAT_EQ(fx->hapticRollTargetTime, 0.2f);
  clGameFx::ChangeHapticRollIntensity(clGameFx::ImpactFeedback::Light);
  EXPECT_EQ(fx->hapticRollIntensity, clGameFx::ImpactFeedback::Light);
  clGameFx::StopHapticRoll();
  EXPECT_EQ(fx->hapticRollMode, clGameFx::eHapticRollMode::DISABLED);
}

}  // namespace
