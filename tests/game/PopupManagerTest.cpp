// The popup manager with the game's own popup templates: ids, depths, results through the real
// button colliders and the bus, dismissal, auto-dismiss and the unlock popup's buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSetup.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "src/ui/clFadeShadow.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clMenuTouchComponent.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clPopupFunnyUnlock.h"
#include "src/ui/clPopupManager.h"
#include "src/ui/clPopupOk.h"
#include "support/HeadlessGame.h"

namespace {
// Serves both as the handler's bound name and as the result name handed to popups, so a popup's
// answer lands in results().
const std::string kResult = "NTF_TEST_POPUP_RESULT";

std::vector<int>& results() {
  static std::vector<int> r;
  return r;
}
struct ResultListener : engine::Component {
  void onResult(const clNotification& n) {
    int32_t v = -1;
    n.mTryGetInt(NTF::KEY_RESULT, v);
    results().push_back(v);
  }
  // -100 lies apart from the popup results expected here (0, 1, 2 and 333), so a press that leaks
  // through the popup can't pass for an answer.
  void onButton() { results().push_back(-100); }  // a button of the menu below the popup
};

struct PopupTest : ::testing::Test {
  testing_support::HeadlessGame game;
  clPopupManager* popups = nullptr;
  engine::Camera* camera = nullptr;
  std::vector<std::string> log;
  int sink = 0;

  void SetUp() override {
    results().clear();
    engine::ComponentRegistry::global()
        .define<ResultListener>("PopupTestListener")
        .message(kResult, &ResultListener::onResult)
        .message("NTF_TEST_BELOW", &ResultListener::onButton);
    // The sink captures this fixture by pointer, so TearDown must remove it before the fixture is
    // gone.
    sink = engine::logging::addSink([this](const std::string& l) { log.push_back(l); });
    engine::installPhysics(game.scene());
    game.input();
    // The game's menu camera and menu manager (left uninitialised: no sub-menu is shown).
    camera = game.instantiate("Cameras/MenuCamera")->getComponent<engine::Camera>();
    ASSERT_TRUE(camera);
    auto* listener = game.scene().createObject("Listener")->addComponent<ResultListener>();
    clNotificationCenter::AddObserver(listener, kResult);
    clNotificationCenter::AddObserver(listener, "NTF_TEST_BELOW");
    clMenuManager* menus = game.instantiate("Menus/MenuManager")->getComponent<clMenuManager>();
    ASSERT_TRUE(menus);
    popups = menus->pPopupManager.get();
    ASSERT_TRUE(popups);
    // The menu manager is left uninitialised, so the popup manager it holds is initialised
    // directly.
    popups->Initialize();
  }
  void TearDown() override { engine::logging::removeSink(sink); }

  // Matches a part of a line, so a logged line may carry more text around the expected message.
  bool logged(const std::string& line) const {
    for (const std::string& l : log)
      if (l.find(line) != std::string::npos) return true;
    return false;
  }
  // Clicks the popup's button with the mouse at its place on the screen, once it has sprung in.
  void click(clMenuTouchComponent* button) {
    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    ASSERT_TRUE(button);
    game.step(90);  // the card springs up and settles
    // Taken after the wait, since a position read while the card is still springing would send the
    // click to the wrong place.
    const engine::Vector3 s = camera->worldToScreenPoint(button->transform().position());
    const int f = game.frame();
    // Pressed on the next frame and released two frames later; the four steps that follow run past
    // both, so the whole click is handled before returning.
    game.input().mouseDown(f + 1, {s.x, s.y}).mouseUp(f + 3);
    game.step(4);
  }
};
}  // namespace

TEST_F(PopupTest, IdsCountFromOneAndEachPopupStandsInFrontOfTheLast) {
  const int first = popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "a", "b", "OK", "", true);
  const int second =
      popups->RequestPopupYesNo(clPopupManager::POPUP_ID_YES_NO_A, "a", "b", "y", "n", "", false);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_FLOAT_EQ(popups->GetPopupInstanceByID(1)->zOrder, -6);
  EXPECT_FLOAT_EQ(popups->GetPopupInstanceByID(2)->zOrder, -7);
  EXPECT_TRUE(popups->GetPopupInstanceByID(1)->shadowInstance);
  EXPECT_FALSE(popups->GetPopupInstanceByID(2)->shadowInstance) << "asked without a shadow";

  // A type with no template fails, uses up its id and is logged; the next request skips it.
  EXPECT_EQ(popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_PITCH, "", "", "", "", false), -1);
  EXPECT_TRUE(logged("ERROR: Unable to instantiate requested popup of type index: 4"));
  // The id is 4 because the failed request used up 3.
  EXPECT_EQ(popups->RequestPopupNoButtons(clPopupManager::POPUP_ID_NO_BUTTONS, "", "", "", false, 0), 4);
  // One step in front of popup 2 at -7: the failed request used an id but no depth.
  EXPECT_FLOAT_EQ(popups->GetPopupInstanceByID(4)->zOrder, -8);

  // Removing the newest lets the next one take the depth just in front of the newest left.
  EXPECT_TRUE(popups->RequestDismissPopUp(4));
  EXPECT_TRUE(popups->RequestDismissPopUp(2));
  EXPECT_EQ(popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "", "", "", "", false), 5);
  // Popup 1 at -6 is the newest left, so the new one stands at -7 again. Depths are reused while
  // ids keep counting up.
  EXPECT_FLOAT_EQ(popups->GetPopupInstanceByID(5)->zOrder, -7);
  EXPECT_EQ(popups->popupList.size(), 2u);
}

TEST_F(PopupTest, APressedButtonPostsItsResultThenTheCardGoes) {
  struct Case {
    const char* what;
    int type;
    const char* button;
    int result;
  };
  const Case cases[] = {
      {"OK", clPopupManager::POPUP_ID_OK_A, "buttonA", 0},
      {"yes", clPopupManager::POPUP_ID_YES_NO_A, "buttonA", 0},
      {"no", clPopupManager::POPUP_ID_YES_NO_A, "buttonB", 1},
      {"cancel", clPopupManager::POPUP_ID_YES_NO_CANCEL_A, "buttonC", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    results().clear();
    int id = -1;
    if (c.type == clPopupManager::POPUP_ID_OK_A)
      id = popups->RequestPopupOK(c.type, "title", "text", "OK", kResult, true);
    else if (c.type == clPopupManager::POPUP_ID_YES_NO_A)
      id = popups->RequestPopupYesNo(c.type, "title", "text", "yes", "no", kResult, true);
    else
      id = popups->RequestPopupYesNoCancel(c.type, "title", "text", "yes", "no", "cancel", kResult);
    clPopup* popup = popups->GetPopupInstanceByID(id);
    ASSERT_TRUE(popup);
    // The raw popup pointer dangles once the click destroys the card. These references are taken
    // beforehand because they turn null on destruction and can be tested afterwards.
    engine::Ref<engine::SceneObject> card = &popup->object();
    engine::Ref<clFadeShadow> shadow = popup->shadowInstance;
    clMenuTouchComponent* button = nullptr;
    // Also used for the yes/no card, so the cast holds only while that component derives from
    // clPopupOk.
    if (std::string(c.button) == "buttonA") button = static_cast<clPopupOk*>(popup)->buttonA.get();
    if (std::string(c.button) == "buttonB") button = static_cast<clPopupYesNo*>(popup)->buttonB.get();
    if (std::string(c.button) == "buttonC") button = static_cast<clPopupYesNoCancel*>(popup)->buttonC.get();
    // The button carries its popup's id as text, which is how the manager finds the popup that a
    // press belongs to.
    EXPECT_EQ(button->touchNotificationHash, std::to_string(id));
    click(button);
    // Comparing the whole list also proves that the result was posted exactly once.
    EXPECT_EQ(results(), std::vector<int>{c.result});
    EXPECT_FALSE(card) << "the popup's object is destroyed";
    EXPECT_EQ(popups->GetPopupInstanceByID(id), nullptr);
    ASSERT_TRUE(shadow);
    // The shadow outlives its card: it is still there after the click, but already asked to fade
    // out.
    EXPECT_TRUE(shadow->fadeOutWasRequested);
  }
}

// An empty result name means nothing is posted, yet the press still dismisses the card.
TEST_F(PopupTest, WithoutAResultNameAPressOnlyRemovesThePopup) {
  const int id =
      popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "error", "no internet?", "OK", "", true);
  auto* ok = static_cast<clPopupOk*>(popups->GetPopupInstanceByID(id));
  EXPECT_EQ(ok->message->text, "no internet?");
  click(ok->buttonA.get());
  EXPECT_TRUE(results().empty());
  EXPECT_TRUE(popups->popupList.empty());
}

TEST_F(PopupTest, APressBesideTheCardReachesNoButtonBelowIt) {
  engine::SceneObject* below = game.scene().createObject("Below");
  below->transform().setPosition({0, -4, 0});
  below->addComponent<engine::BoxCollider2D>()->size = {4, 1};
  auto* button = below->addComponent<clMenuTouchComponent>();
  button->pCamera = camera;
  // The button is fully set up to answer, with camera, collider, touch events and notification, so
  // silence after the click can come only from the popup in front of it.
  button->touchEventsEnabled = true;
  button->touchUpNotification = "NTF_TEST_BELOW";
  popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "", "", "OK", kResult, true);
  click(button);
  EXPECT_TRUE(results().empty()) << "neither the button below nor the popup answered";
  // A press beside the card doesn't dismiss it either.
  EXPECT_EQ(popups->popupList.size(), 1u);
}

TEST_F(PopupTest, SelfCancelUnknownIdsAndDismissals) {
  const int id = popups->RequestPopupOK(clPopupManager::POPUP_ID_OK_A, "", "", "", kResult, false);
  // Posts what a button would send, with the popup id as text under dataStr. No popup has id 99,
  // so the manager warns and posts no result.
  clNotificationCenter::PostNotification(nullptr, clPopupManager::NTF_BTN_B,
                                         clNotification::Data{{"dataStr", "99"}});
  EXPECT_TRUE(logged("WARNING: Notification for btn B press on popup that was not found. id = 99"));
  EXPECT_TRUE(results().empty());
  clNotificationCenter::PostNotification(nullptr, clPopupManager::NTF_BTN_CANCEL,
                                         clNotification::Data{{"dataStr", std::to_string(id)}});
  // Cancel answers with 333 rather than a button's 0, 1 or 2, and removes the popup, so both later
  // attempts on the same id return false.
  EXPECT_EQ(results(), std::vector<int>{333});
  EXPECT_FALSE(popups->RequestDismissPopUp(id));
  EXPECT_TRUE(logged("WARNING: Attempt to dismiss inexistent popup with id: " + std::to_string(id)));
  EXPECT_FALSE(popups->RemovePopupByID(id));
}

TEST_F(PopupTest, AnAutoDismissedPopupGoesAfterItsTimeWithoutAResult) {
  const int id =
      popups->RequestPopupNoButtons(clPopupManager::POPUP_ID_NO_BUTTONS, "wait", "", kResult, true, 2.0f);
  // The game steps at 60 frames a second, so 117 frames stop just short of the 2 second limit and
  // 6 more pass it.
  game.step(117);  // 1.95 s
  EXPECT_TRUE(popups->GetPopupInstanceByID(id));
  game.step(6);  // 2.05 s
  EXPECT_FALSE(popups->GetPopupInstanceByID(id));
  // A result name was given, so the empty list shows that running out of time posts nothing.
  EXPECT_TRUE(results().empty());
}

TEST_F(PopupTest, TheUnlockPopupsButtonsComeWithTheBallOrAfterASecond) {
  const int id = popups->RequestPopupOK(clPopupManager::POPUP_ID_UNLOCK_CHAR, "", "", "", "", true);
  auto* unlock = static_cast<clPopupFunnyUnlock*>(popups->GetPopupInstanceByID(id));
  ASSERT_TRUE(unlock);
  // Must hold before element 0 is used below.
  ASSERT_FALSE(unlock->buttonsToActivate.empty());
  engine::SceneObject& ok = *unlock->buttonsToActivate[0];
  game.step(2);
  EXPECT_FALSE(ok.activeSelf());
  game.step(54);  // 0.93 s: the ball has landed and called for the buttons
  EXPECT_TRUE(ok.activeSelf());
  EXPECT_GE(unlock->elapsedTime, 0) << "the halves have not sprung in yet";
  game.step(6);
  // 62 frames, or 1.03 s, have now run. The timer has passed its second and rests at -1, which
  // marks it as finished.
  EXPECT_EQ(unlock->elapsedTime, -1);

  // Without the ball, the second has passed when they come.
  const int bare = popups->RequestPopupOK(clPopupManager::POPUP_ID_UNLOCK_CHAR, "", "", "", "", true);
  auto* plain = static_cast<clPopupFunnyUnlock*>(popups->GetPopupInstanceByID(bare));
  // Switched off before the first step, so the ball never lands and only the timer can bring the
  // buttons.
  plain->ball->transform().parent()->object().setActive(false);
  game.step(58);
  // 58 frames are 0.97 s, later than the 0.93 s at which the ball had already brought them above.
  // Four more frames make 1.03 s, past the full second.
  EXPECT_FALSE(plain->buttonsToActivate[0]->activeSelf());
  game.step(4);
  EXPECT_TRUE(plain->buttonsToActivate[0]->activeSelf());
}
