/*
 * Exercises the notification bus with two listener components that write what they receive into
 * one shared list of strings, so delivery, count and order are checked by a single comparison. The
 * fixture empties that list and binds handler methods to message names before each test. A test
 * then registers observers, posts, and compares the list or the captured log. A handler runs only
 * when its component type has the name bound and its object has an observer registered for it.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "src/ui/clNotificationCenter.h"
#include "support/HeadlessGame.h"

namespace {
// The list is static and outlives every test's scene, so SetUp has to clear it.
std::vector<std::string>& heard() {
  static std::vector<std::string> h;
  return h;
}

struct Menu : engine::Component {
  std::string label = "menu";
  // The three handler shapes are covered between the methods here: a pointer, no argument, and a
  // const reference. The pointer form can be null, hence the checks.
  void NTF_BTN_PLAY(clNotification* n) {
    heard().push_back(label + ":play:" + (n ? n->pName : "null"));
    if (n) sender = n->pSender.get();
  }
  void NTF_BTN_SOUND() { heard().push_back(label + ":sound"); }
  void NTF_POPUP_BTN_PRESSED_A(const clNotification& n) {
    std::string popup;
    n.mTryGetString(NTF::KEY_DATA_STR, popup);
    heard().push_back(label + ":A:" + popup);
    // A nested post, delivered completely before this one goes on.
    clNotificationCenter::PostNotification(this, NTF::NEWSFEED_RESULT,
                                           clNotification::Data{{NTF::KEY_RESULT, 0}});
    heard().push_back(label + ":A-done");
  }
  void NTF_NEWSFEED_RESULT(const clNotification& n) {
    // The nested post carries 0, so starting at -1 keeps a value that was never read from looking
    // like a delivered one.
    int32_t result = -1;
    n.mTryGetInt(NTF::KEY_RESULT, result);
    heard().push_back(label + ":result:" + std::to_string(result));
  }
  engine::Component* sender = nullptr;
};
struct Sidekick : engine::Component {
  void NTF_BTN_PLAY() { heard().push_back("sidekick:play"); }
};

struct BusTest : ::testing::Test {
  testing_support::HeadlessGame game;
  void SetUp() override {
    heard().clear();
    auto& r = engine::ComponentRegistry::global();
    r.define<Menu>("BusTestMenu")
        .message("NTF_BTN_PLAY", &Menu::NTF_BTN_PLAY)
        .message("NTF_BTN_SOUND", &Menu::NTF_BTN_SOUND)
        .message("NTF_POPUP_BTN_PRESSED_A", &Menu::NTF_POPUP_BTN_PRESSED_A)
        .message("NTF_NEWSFEED_RESULT", &Menu::NTF_NEWSFEED_RESULT);
    r.define<Sidekick>("BusTestSidekick").message("NTF_BTN_PLAY", &Sidekick::NTF_BTN_PLAY);
  }
  Menu* makeMenu(const std::string& label) {
    Menu* m = game.scene().createObject(label)->addComponent<Menu>();
    m->label = label;
    return m;
  }
};
}  // namespace

TEST_F(BusTest, DeliversByNameOncePerObserverInOrder) {
  Menu* a = makeMenu("a");
  Menu* b = makeMenu("b");
  clNotificationCenter::AddObserver(b, NTF::BTN_PLAY);
  clNotificationCenter::AddObserver(a, NTF::BTN_PLAY);
  clNotificationCenter::AddObserver(b, NTF::BTN_PLAY);  // twice: still one delivery
  clNotificationCenter::PostNotification(a, NTF::BTN_PLAY);
  // Registration order decides, not creation order: b was added first, so it hears first although
  // a was made first.
  EXPECT_EQ(heard(), (std::vector<std::string>{"b:play:NTF_BTN_PLAY", "a:play:NTF_BTN_PLAY"}));
  EXPECT_EQ(b->sender, a);
  EXPECT_EQ(game.scene().find("Notification Center"), &clNotificationCenter::Instance().object());
}

TEST_F(BusTest, TwoComponentsOnOneObjectBothHear) {
  Menu* m = makeMenu("m");
  m->object().addComponent<Sidekick>();
  clNotificationCenter::AddObserver(m, NTF::BTN_PLAY);  // only the menu registered
  clNotificationCenter::PostNotification(nullptr, NTF::BTN_PLAY);
  // Delivery goes to the observer's whole object, so the sidekick hears the post without
  // registering.
  EXPECT_EQ(heard(), (std::vector<std::string>{"m:play:NTF_BTN_PLAY", "sidekick:play"}));
}

TEST_F(BusTest, DeadObserversArePurgedSilentlyAndTheEmptyListStays) {
  Menu* m = makeMenu("m");
  clNotificationCenter::AddObserver(m, NTF::BTN_SOUND);
  game.scene().destroyImmediate(&m->object());
  engine::LogCapture log;
  // The first post meets the dead observer and drops it. The second finds a list that is empty but
  // still present, which logs nothing, unlike a name absent from the table.
  clNotificationCenter::PostNotification(nullptr, NTF::BTN_SOUND);
  clNotificationCenter::PostNotification(nullptr, NTF::BTN_SOUND);  // the emptied list is kept
  EXPECT_TRUE(heard().empty());
  EXPECT_TRUE(log.lines().empty());
  auto& table = clNotificationCenter::Instance().pNotifications;
  // Checked before indexing, because indexing a missing key would create an empty list and let the
  // next check pass.
  ASSERT_EQ(table.count(NTF::BTN_SOUND), 1u);
  EXPECT_TRUE(table[NTF::BTN_SOUND].empty());
}

TEST_F(BusTest, RemovingTheLastObserverDropsTheName) {
  Menu* m = makeMenu("m");
  clNotificationCenter::AddObserver(m, NTF::BTN_SOUND);
  clNotificationCenter::RemoveObserver(m, NTF::BTN_SOUND);
  clNotificationCenter::RemoveObserver(m, NTF::GO_PREVIOUS);  // never registered: nothing
  engine::LogCapture log;
  clNotificationCenter::PostNotification(m, NTF::BTN_SOUND);
  // Explicit removal erases the name along with its last observer, so this post does log, in
  // contrast to the purge of dead observers.
  EXPECT_TRUE(log.contains("Notify list not found in PostNotification: NTF_BTN_SOUND"));
  EXPECT_TRUE(heard().empty());
}

TEST_F(BusTest, EmptyNamesAndMissingHandlersAreHandled) {
  Menu* m = makeMenu("m");
  engine::LogCapture log;
  clNotificationCenter::AddObserver(m, "");
  clNotificationCenter::PostNotification(m, "");
  EXPECT_TRUE(log.contains("Null name specificed for notification in AddObserver."));
  EXPECT_TRUE(log.contains("Null name sent to PostNotification."));
  // Drops the two empty-name messages so that the check for silence covers only the missing
  // handler.
  log.clear();
  clNotificationCenter::AddObserver(m, NTF::CLEAR_ALL_MENUS);  // registered, no handler
  clNotificationCenter::PostNotification(m, NTF::CLEAR_ALL_MENUS);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(heard().empty());
}

TEST_F(BusTest, NestedPostsCompleteBeforeTheOuterGoesOn) {
  Menu* popups = makeMenu("popups");
  Menu* menus = makeMenu("menus");
  clNotificationCenter::AddObserver(popups, NTF::POPUP_BTN_PRESSED_A);
  clNotificationCenter::AddObserver(menus, NTF::NEWSFEED_RESULT);
  clNotificationCenter::PostNotification(nullptr, NTF::POPUP_BTN_PRESSED_A,
                                         clNotification::Data{{NTF::KEY_DATA_STR, std::string("7")}});
  EXPECT_EQ(heard(), (std::vector<std::string>{"popups:A:7", "menus:result:0", "popups:A-done"}));
}

TEST_F(BusTest, ADestroyedBusComesBackEmpty) {
  Menu* m = makeMenu("m");
  clNotificationCenter::AddObserver(m, NTF::BTN_SOUND);
  // The observer m stays alive, but its registration goes with the bus object. The next post
  // reaches a new bus with an empty table and logs the name as not found.
  game.scene().destroyImmediate(&clNotificationCenter::Instance().object());
  engine::LogCapture log;
  clNotificationCenter::PostNotification(m, NTF::BTN_SOUND);
  EXPECT_TRUE(log.contains("Notify list not found in PostNotification: NTF_BTN_SOUND"));
}
