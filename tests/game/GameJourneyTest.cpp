// The whole journey: the real first scene boots, play is clicked through the real button collider
// with the scripted mouse, the steering bot races, and the next stage is on the main menu, saved
// in "profiles.dat"; a new start on the same save folder begins at that stage.
#include <filesystem>
#include <memory>

#include "GameFlowFixture.h"
#include "src/core/clGameData.h"
#include "src/core/clMenuAutoplay.h"
#include "src/race/clRaceBot.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clSubMain.h"
#include "support/TempFolder.h"

namespace {
using flow_test::FirstScene;

std::string levelLabel() {
  clMenuManager* m = FirstScene::menus();
  auto* main = m && m->pSubMenu ? dynamic_cast<clSubMain*>(m->pSubMenu.get()) : nullptr;
  return main && main->txtLevel ? main->txtLevel->text : "";
}
}  // namespace

TEST(GameJourney, PlayRaceAndComeBackToTheNextStageKeptOnDisk) {
  testing_support::TempFolder between;  // what the first run leaves on disk
  const std::string keep = between.path;
  {
    FirstScene s;
    ASSERT_TRUE(s.bootToMenu());
    EXPECT_EQ(levelLabel(), "Level 1");
    FirstScene::flow()->object().addComponent<clRaceBot>();

    // The player's click on the play button, once the menu has sprung in.
    clMenuTouchComponent* play = nullptr;
    ASSERT_TRUE(s.stepUntil([&] { return (play = clMenuAutoplay::mRestingPlayButton()) != nullptr; }, 120));
    const engine::Vector3 p = play->pCamera->worldToScreenPoint(play->transform().position());
    const int f = s.game.frame();
    s.game.input().mouseMove(f + 1, {p.x, p.y}).mouseDown(f + 1, {p.x, p.y}).mouseUp(f + 4);
    ASSERT_TRUE(s.stepUntil([] { return clGameData::pGame.pRunning; }, 300)) << "play started the race";

    ASSERT_TRUE(s.stepUntil([] { return !clGameData::pGame.pRunning; }, 60 * 60)) << "the race never ended";
    ASSERT_EQ(clGameData::pGame.pEndState, clGameData::enGameEnd::Victory) << "the bot wins the first stage";
    // The results, and the click on their continue button.
    clMenuTouchComponent* next = nullptr;
    ASSERT_TRUE(s.stepUntil([&] { return (next = clMenuAutoplay::mRestingPlayButton()) != nullptr; }, 600));
    EXPECT_EQ(FirstScene::menus()->activeSubMenuIndex, clMenuManager::SUB_IDX_VICTORY);
    const engine::Vector3 n = next->pCamera->worldToScreenPoint(next->transform().position());
    const int g = s.game.frame();
    s.game.input().mouseMove(g + 1, {n.x, n.y}).mouseDown(g + 1, {n.x, n.y}).mouseUp(g + 4);
    ASSERT_TRUE(s.stepUntil(FirstScene::menuUp, 300)) << "the main menu is back";
    EXPECT_EQ(clGameData::pStage.pNumber, 1);
    EXPECT_EQ(clGameData::pStage.pDisplay, 2);
    EXPECT_EQ(levelLabel(), "Level 2");
    std::filesystem::copy(s.game.savedFile("profiles.dat"), keep + "/profiles.dat");
  }
  {
    FirstScene again;  // a new start: fresh process state, the saved profile in its folder
    std::filesystem::copy(keep + "/profiles.dat", again.game.savedFile("profiles.dat"),
                          std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(again.bootToMenu());
    EXPECT_EQ(clGameData::pStage.pNumber, 1);
    EXPECT_EQ(levelLabel(), "Level 2");
  }
}
