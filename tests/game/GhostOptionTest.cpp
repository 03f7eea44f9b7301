// The options menu's ghost switch, pressed with the scripted mouse: each press turns ghosts off or
// on, the caption says which, and the choice is in the ghosts file at once.
#include "MenuSceneFixture.h"
#include "engine/platform/Files.h"
#include "src/race/clGhostBook.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clOptGhosts.h"
#include "src/ui/clPopupOk.h"

namespace {
struct GhostOption : menu_scene::MenuScene {
  std::string caption() const {
    for (const auto& b : clMenuTouchComponent::mLive())
      if (b && b->touchUpNotification == clOptGhosts::cNTF_BTN_GHOSTS)
        if (auto* row = b->object().getComponent<clOptGhosts>()) return row->txtValue->text;
    return "";
  }
  // The switch as the file keeps it: what a later start reads.
  bool savedShown() const {
    auto bytes = engine::files::readBytes(s.game.savedFile(clGhostBook::cFILE_NAME));
    auto data = bytes ? clGhostBook::mParse(*bytes) : std::nullopt;
    return !data || data->pShowGhosts;
  }
};
}  // namespace

TEST_F(GhostOption, EachPressTurnsGhostsOffOrOnAndKeepsIt) {
  ASSERT_TRUE(press(NTF::BTN_SETTINGS) && settle());
  EXPECT_EQ(caption(), "ghosts: on");
  for (bool shown : {false, true, false}) {
    ASSERT_TRUE(press(clOptGhosts::cNTF_BTN_GHOSTS));
    EXPECT_EQ(caption(), shown ? "ghosts: on" : "ghosts: off");
    EXPECT_EQ(clGhostBook::mGet().mShowGhosts(), shown);
    EXPECT_EQ(savedShown(), shown);
  }
}

// A challenge link the game was started with that cannot be raced: the main menu says why, once.
TEST(ChallengeProblem, TheMainMenuSaysOnceWhyTheLinkCannotBeRaced) {
  flow_test::FirstScene s;
  clGhostBook::mSetChallengeProblem("the challenge link is for stage 40, which this game does not have");
  ASSERT_TRUE(s.bootToMenu());
  clPopupOk* shown = nullptr;
  ASSERT_TRUE(s.stepUntil(
      [&] {
        clMenuManager* m = clMenuManager::GetInstance();
        if (m && m->pPopupManager && !m->pPopupManager->popupList.empty())
          shown = dynamic_cast<clPopupOk*>(m->pPopupManager->popupList.back().get());
        return shown != nullptr;
      },
      240));
  EXPECT_EQ(shown->caption->text, "friend's challenge") << "the header says what the popup is about";
  EXPECT_EQ(shown->message->text, "The challenge link is\nfor stage 40, which this\ngame does not have");
  EXPECT_EQ(clGhostBook::mTakeChallengeProblem(), "") << "said once";
}
