/*
 * Drives the menu manager frame by frame and checks its state, its indices and the calls its
 * sub-menus recorded. A request only leaves a mark in the manager; the following game.step() calls
 * carry it out, one stage of the change per update. The exact number of steps between a request
 * and a check is therefore part of what is tested, and one step more or less lands in another
 * state.
 */
#include <algorithm>

#include "MenuFixture.h"
#include "engine/platform/Log.h"
#include "src/ui/clNotificationCenter.h"

using menu_test::journal;
using M = clMenuManager;

namespace {
struct MenuManagerTest : menu_test::MenuFixture {};
// Counts lines equal to the whole text, so a test can tell a message logged once from one repeated
// on each retry.
long count(const engine::LogCapture& log, const std::string& line) {
  return std::count(log.lines().begin(), log.lines().end(), line);
}
}  // namespace

TEST_F(MenuManagerTest, InitialisesIntoItsFirstMenuAndChangesInThreeUpdates) {
  makeManager();
  game.step();  // INITIALIZE: asks for index 0
  EXPECT_EQ(manager->pCurrentState, M::IDLE);
  game.step();  // IDLE: creates A directly
  EXPECT_EQ(manager->pCurrentState, M::TRANSITION_IN);
  game.step();
  ASSERT_EQ(manager->activeSubMenuIndex, 0);
  EXPECT_EQ(shown(), "A");
  EXPECT_EQ(&manager->pSubMenu->transform().parent()->object(), &manager->object());
  // The Ref becomes empty when its object is destroyed, so A can still be asked about after the
  // manager has let go of it; a plain pointer would dangle.
  engine::Ref<engine::SceneObject> a(&manager->pSubMenu->object());

  journal().clear();
  manager->RequestMenuIndex(1);
  game.step();  // A springs out and unregisters
  EXPECT_EQ(journal(), (std::vector<std::string>{"A:out", "A:unreg"}));
  game.step();  // B made, springs in and registers; A leaves 0.5 s later
  EXPECT_EQ(journal(), (std::vector<std::string>{"A:out", "A:unreg", "B:in", "B:reg"}));
  // The indices change one update after the new menu is made, so B is already registered while 0
  // still counts as active.
  EXPECT_EQ(manager->activeSubMenuIndex, 0);
  game.step();
  EXPECT_EQ(manager->activeSubMenuIndex, 1);
  EXPECT_EQ(manager->previousSubMenuIndex, 0);
  EXPECT_EQ(manager->requestedMenuIndexBuffer, M::SUB_IDX_NONE);
  EXPECT_TRUE(a);  // still there, springing out
  // With the step above, 31 frames have passed since B was made: 31/60 s is about 0.517 s, just
  // over the 0.5 s that A is given to spring out.
  game.step(30);
  EXPECT_FALSE(a);
}

TEST_F(MenuManagerTest, TheShownIndexCancelsWithoutATransition) {
  makeManager();
  game.step(3);
  journal().clear();
  // Index 0 is already active, so the request is dropped within one update and A receives no
  // calls.
  manager->RequestMenuIndex(0);
  game.step();
  EXPECT_EQ(manager->requestedMenuIndexBuffer, M::SUB_IDX_NONE);
  EXPECT_EQ(manager->pCurrentState, M::IDLE);
  EXPECT_TRUE(journal().empty());
}

TEST_F(MenuManagerTest, ClearGoesOfflineAndRemembersTheClearedMenu) {
  makeManager();
  game.step(3);
  manager->RequestClearMenu();
  game.step(2);
  EXPECT_EQ(manager->pCurrentState, M::OFFLINE);
  EXPECT_EQ(manager->activeSubMenuIndex, M::SUB_IDX_NONE);
  EXPECT_EQ(manager->previousSubMenuIndex, 0);
  EXPECT_FALSE(manager->pSubMenu);
  EXPECT_TRUE(manager->IsMenuIdle());
  // A clear while offline waits; the next index request drops it and wakes the manager.
  manager->RequestClearMenu();
  game.step();
  EXPECT_EQ(manager->pCurrentState, M::OFFLINE);
  // The post is delivered at once: the state is checked before any further step. It asks for the
  // remembered index 0, which is why A comes back.
  clNotificationCenter::PostNotification(nullptr, NTF::GO_PREVIOUS);
  EXPECT_EQ(manager->pCurrentState, M::IDLE);
  EXPECT_FALSE(manager->requestedClearMenus);
  game.step(2);  // nothing shown: the menu comes in directly
  EXPECT_EQ(shown(), "A");
}

// An index request cancels a clear that is waiting, so clear then index is a plain change from A
// to B. In the other order the clear wins, and index 1 stays in the buffer while the manager is
// offline.
TEST_F(MenuManagerTest, ClearAndIndexInOneFrameTakeTheirOrder) {
  struct Case {
    bool clearFirst;
    M::STATE after;
    const char* shownAfter;
  };
  for (const Case c : {Case{true, M::IDLE, "B"}, Case{false, M::OFFLINE, "-"}}) {
    SCOPED_TRACE(c.clearFirst ? "clear, then index" : "index, then clear");
    makeManager();
    game.step(3);
    if (c.clearFirst) {
      manager->RequestClearMenu();
      manager->RequestMenuIndex(1);
    } else {
      manager->RequestMenuIndex(1);
      manager->RequestClearMenu();
    }
    game.step(3);
    EXPECT_EQ(manager->pCurrentState, c.after);
    EXPECT_EQ(shown(), c.shownAfter);
    if (!c.clearFirst) {
      EXPECT_EQ(manager->requestedMenuIndexBuffer, 1);  // carried out after the next request
    }
    // Destroyed at once so that the next case's makeManager builds a manager that starts from
    // nothing, with no second one running beside it.
    manager->object().scene().destroyImmediate(&manager->object());
  }
}

TEST_F(MenuManagerTest, ClearWithNothingShownIsDroppedAndPreviousAfterStartDoesNothing) {
  makeManager();
  game.step();
  manager->RequestClearMenu();
  // The first step had asked for index 0; going back with no previous menu puts "none" in the
  // buffer instead, so A does not come in later in this test.
  manager->NTF_GO_PREVIOUS();  // -1 right after initialisation
  EXPECT_EQ(manager->requestedMenuIndexBuffer, M::SUB_IDX_NONE);
  manager->requestedMenuIndexBuffer = M::SUB_IDX_NONE;
  manager->RequestClearMenu();
  game.step();
  EXPECT_FALSE(manager->requestedClearMenus);
  EXPECT_EQ(manager->pCurrentState, M::IDLE);
  EXPECT_EQ(manager->activeSubMenuIndex, M::SUB_IDX_NONE);
}

TEST_F(MenuManagerTest, BadConfigurationAndMissingMenusAreLoggedAndRetried) {
  engine::LogCapture log;
  // Three different failures: an empty entry is reported at initialisation, "Missing" has no
  // template to load, and "Plain" loads but has no sub-menu component.
  makeManager({"A", "", "Missing", "Plain"});
  EXPECT_TRUE(log.contains("ERROR: PopupManager not assigned!"));
  EXPECT_EQ(count(log, "ERROR: Sub menu not assigned. Check the submenus array on the MenuManager prefab."),
            1);
  game.step(3);
  manager->RequestMenuIndex(2);
  game.step(4);  // the change fails: A has left, nothing came in
  // The manager stays in this state and tries again on later updates, but logs the failure once. A
  // new index request is still accepted here and leads out of it.
  EXPECT_EQ(manager->pCurrentState, M::TRANSITION_OUT);
  EXPECT_EQ(count(log, "Unable to transition in requested sub menu with index: 2"), 1);  // said once
  manager->RequestMenuIndex(3);
  game.step(2);
  EXPECT_TRUE(log.contains("ERROR: unable to retrieve submenu component class: Plain"));
  // The index moves to 3 although there is no sub-menu to go with it, so code that reads
  // activeSubMenuIndex cannot take pSubMenu for granted.
  EXPECT_EQ(manager->activeSubMenuIndex, 3);
  EXPECT_EQ(manager->pSubMenu, nullptr);
  EXPECT_EQ(manager->object().transform().childCount(), 2);  // Plain stays a child; A is about to go
}

TEST_F(MenuManagerTest, ShareMessagesPostTheirNotifications) {
  engine::LogCapture log;
  makeManager();
  manager->object().sendMessage("IOS_MSG_SHARE_COMPLETED", std::string("ok"));
  manager->object().sendMessage("IOS_MSG_SHARE_FAILED", std::string("no"));
  // Nobody observes these two notifications, and the bus logs a post without observers. That line
  // is the proof that the message was turned into a post of the right name.
  EXPECT_TRUE(log.contains("Notify list not found in PostNotification: NTF_HIGH_SCORE_SHARE_COMPLETE"));
  EXPECT_TRUE(log.contains("Notify list not found in PostNotification: NTF_HIGH_SCORE_SHARE_FAILED"));
}
