// The end-of-race menu and the score tally in the real first scene: the end-of-race menu's
// input gate and buttons, the tally's steps at several frame rates, and the shadow it puts
// behind itself.
#include <functional>

#include "MenuSceneFixture.h"
#include "engine/render/TextMesh.h"
#include "src/core/clGameData.h"
#include "src/profile/clLocStrings.h"
#include "src/ui/clFadeShadow.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clSubGameOver.h"
#include "src/ui/clSubVictory.h"

namespace {
using menu_scene::MenuScene;
using Flow = clGameManager;

// Each helper looks up the active sub menu afresh. The casts give null while a different menu is
// up, so bring the right one up with show before using gameOver or tally.
struct EndOfRace : MenuScene {
  clSubGameOver* gameOver() const { return dynamic_cast<clSubGameOver*>(menus()->pSubMenu.get()); }
  clSubVictory* tally() const { return dynamic_cast<clSubVictory*>(menus()->pSubMenu.get()); }
  // Waits for the manager only and returns false when the limit runs out. The sub menu may still
  // be springing in or counting afterwards, so tests that need it at rest also wait on its own
  // currentState.
  bool show(int aIndex) {
    menus()->RequestMenuIndex(aIndex);
    return s.stepUntil([&] { return menus()->activeSubMenuIndex == aIndex && menus()->IsMenuIdle(); }, 30);
  }
  // Needs the end-of-race menu to be active. A null entry or an empty list counts as not enabled,
  // so a menu without buttons cannot pass as released.
  bool buttonsEnabled() const {
    for (const auto& b : gameOver()->buttonsToActivateArray)
      if (!b || !b->isInputEnabled) return false;
    return !gameOver()->buttonsToActivateArray.empty();
  }
  // The shadows under the menu manager's object.
  static std::vector<clFadeShadow*> shadows() {
    std::vector<clFadeShadow*> out;
    // An object already marked for destruction can still hang under the manager, so it is left out
    // and only living shadows are returned.
    for (engine::Transform* child : menus()->transform().children())
      if (auto* f = child->object().getComponent<clFadeShadow>(); f && !child->object().destroyRequested())
        out.push_back(f);
    return out;
  }
};
}  // namespace

TEST_F(EndOfRace, ButtonsWaitUntilTheScreenIsReleased) {
  struct Case {
    const char* what;
    std::function<void(engine::ScriptedInput&, int)> hold, release;
  };
  const engine::Vector2 aside{20, 20};  // on no button
  const Case cases[] = {
      {"finger", [&](engine::ScriptedInput& in, int f) { in.touchDown(f, 0, aside); },
       [](engine::ScriptedInput& in, int f) { in.touchUp(f, 0); }},
      {"mouse button", [&](engine::ScriptedInput& in, int f) { in.mouseDown(f, aside); },
       [](engine::ScriptedInput& in, int f) { in.mouseUp(f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Going back to the main menu makes each case open the end-of-race menu anew. Otherwise the
    // second case would find it already active, with its buttons released by the first.
    ASSERT_TRUE(show(clMenuManager::SUB_IDX_MAIN_MENU) && settle());
    // The press is scripted for the coming frame, before the menu is requested, so it is down
    // during the whole opening.
    c.hold(s.game.input(), s.game.frame() + 1);
    ASSERT_TRUE(show(clMenuManager::SUB_IDX_GAME_OVER));
    ASSERT_TRUE(s.stepUntil([&] { return gameOver()->currentState == clSubGameOver::STATE_IDLE; }, 120));
    // A few frames beyond idle, so that the buttons are seen to stay locked by the press and not
    // merely by the spring-in.
    s.step(5);
    EXPECT_FALSE(buttonsEnabled()) << "held through the whole spring-in";
    EXPECT_FALSE(gameOver()->buttonsToActivateArray[0]->getComponent<engine::Collider2D>()->enabled());
    c.release(s.game.input(), s.game.frame() + 1);
    // The release is scripted for the first of these two frames; the second is the first one
    // without any press.
    s.step(2);  // a lifted finger is still reported in the frame it leaves
    EXPECT_TRUE(buttonsEnabled()) << "once nothing presses";
  }
}

TEST_F(EndOfRace, TheEndOfRaceMenuShowsTheOutcomeAndItsButtonsReachTheFlow) {
  clGameData::pGame.pEndState = clGameData::enGameEnd::Victory;
  clGameData::pProperties.pScore = 1234;
  ASSERT_TRUE(show(clMenuManager::SUB_IDX_GAME_OVER) && settle());
  EXPECT_EQ(gameOver()->txtOutcome->text, "Level\nCompleted!");
  EXPECT_EQ(gameOver()->txtScore->text, "1,234");

  // The names it registers without a handler do nothing; the leaderboard shows its popup.
  for (const std::string* name : {&NTF::GO_SHOP_BTN, &NTF::FACE_LIKE, &NTF::BTN_RATE_APP})
    clNotificationCenter::PostNotification(nullptr, *name);
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(press(NTF::GAME_CENTER) && settle());
  EXPECT_EQ(popupText(), "leaderboard|no score yet:\nwin a race!|OK");
  ASSERT_TRUE(answerPopup());
  EXPECT_EQ(menus()->activeSubMenuIndex, clMenuManager::SUB_IDX_GAME_OVER);

  ASSERT_TRUE(press(NTF::GO_MENU_BTN));
  EXPECT_FALSE(buttonsEnabled()) << "locked at once";
  EXPECT_EQ(Flow::enResetGame::MainMenu, s.flow()->pResetTarget);
  ASSERT_TRUE(s.stepUntil(flow_test::FirstScene::menuUp, 300)) << "back on the main menu";

  // The test never resets pEndState itself, so the text expected below shows that the Victory set
  // at the top was dropped on the way through the main menu.
  ASSERT_TRUE(show(clMenuManager::SUB_IDX_GAME_OVER) && settle());
  EXPECT_EQ(gameOver()->txtOutcome->text, "Try\nAgain!") << "a new race, no outcome yet";
  ASSERT_TRUE(press(NTF::TRY_AGAIN_BTN));
  EXPECT_EQ(Flow::enResetGame::PlayLevel, s.flow()->pResetTarget);
  EXPECT_TRUE(s.stepUntil([] { return clGameData::pGame.pRunning; }, 300)) << "the level is played again";
  EXPECT_EQ(menus()->activeSubMenuIndex, clMenuManager::SUB_IDX_NONE);
}

TEST_F(EndOfRace, TheTallyCountsEachFieldInItsStepsAtAnyFrameRate) {
  struct Case {
    int score;
    float frameTime;
    std::vector<std::string> shown;  // the score field after each step
    // The steps come 1/30 s apart whatever the frame time: 2 frames at 60 fps, 1 at 30 and 4 at
    // 120.
    int framesPerStep;
  };
  // Each step adds 123, a tenth of 1234 rounded down. Ten steps reach 1,230, and the eleventh adds
  // only the remaining 4 so as to land on the target. A score of 7 goes up by 1 instead.
  const std::vector<std::string> hundreds = {"123", "246", "369",   "492",   "615",  "738",
                                             "861", "984", "1,107", "1,230", "1,234"};
  const Case cases[] = {
      {7, 1 / 60.0f, {"1", "2", "3", "4", "5", "6", "7"}, 2},
      {1234, 1 / 30.0f, hundreds, 1},
      {1234, 1 / 120.0f, hundreds, 4},
      {0, 1 / 60.0f, {}, 0},  // both targets 0: nothing to count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.score << " at " << 1 / c.frameTime << " fps");
    ASSERT_TRUE(show(clMenuManager::SUB_IDX_MAIN_MENU) && settle());
    clGameData::pProperties.pScore = c.score;
    // The expected lists begin with the first step, so show has to return before the field changes
    // for the first time.
    ASSERT_TRUE(show(clMenuManager::SUB_IDX_VICTORY));
    clSubVictory* v = tally();
    ASSERT_TRUE(v && v->pDataValues[0]);
    engine::TextMesh* field = v->pDataValues[0].get();
    std::vector<std::string> shown;
    std::vector<int> frames;  // frames between two steps
    int frame = 0, last = 0;
    // The frame limit ends a tally that never finishes; the state check after the loop then
    // reports it.
    while (v->currentState != clSubVictory::STATE_IDLE && frame < 600) {
      const std::string before = field->text;
      // Steps the scene directly, so that the case's own frame time is used.
      s.game.scene().step(c.frameTime);
      ++frame;
      if (field->text != before) {
        shown.push_back(field->text);
        // The first change has no earlier one to measure from, so only the gaps after it are kept.
        if (shown.size() > 1) frames.push_back(frame - last);
        last = frame;
      }
    }
    EXPECT_EQ(v->currentState, clSubVictory::STATE_IDLE);
    EXPECT_EQ(shown, c.shown);
    for (int n : frames) EXPECT_EQ(n, c.framesPerStep);
    EXPECT_EQ(v->pDataValues[1]->text, "0") << "the best field has nothing to count";
  }
}

TEST_F(EndOfRace, TheTallyPutsItsShadowBehindItselfAndTakesItAway) {
  ASSERT_TRUE(shadows().empty());
  ASSERT_TRUE(show(clMenuManager::SUB_IDX_VICTORY));
  ASSERT_EQ(shadows().size(), 1u);
  clFadeShadow* shadow = shadows()[0];
  EXPECT_GT(shadow->transform().position().z, tally()->transform().position().z)
      << "behind, seen from the camera";
  ASSERT_TRUE(s.stepUntil([&] { return shadow->currentState == clFadeShadow::STATE_IDLE; }, 60));
  EXPECT_GT(shadow->fader->fadeSprite->color.a, 0.5f) << "faded in";

  // The reference turns empty once the object is really gone, which shadows() cannot show because
  // it already skips objects marked for destruction. The raw shadow pointer must not be used after
  // this point.
  engine::Ref<engine::SceneObject> gone = &shadow->object();
  ASSERT_TRUE(show(clMenuManager::SUB_IDX_MAIN_MENU));
  ASSERT_TRUE(s.stepUntil([&] { return !gone; }, 60)) << "faded out and removed";
  EXPECT_TRUE(shadows().empty());
}

// The pause card's and the results' captions name their keys only where a key can be pressed: a
// phone reads "resume" and "retry", and so does a desktop whose player last used its touch screen.
TEST_F(EndOfRace, KeyHintsShowOnlyWhereAKeyCanBePressed) {
  struct Screen {
    int menu;
    const char* caption;
    const char* withKey;
    const char* plain;
  };
  const Screen screens[] = {
      {clMenuManager::SUB_IDX_PAUSE, "Main/ResumeCaption", "resume (Esc)", "resume"},
      {clMenuManager::SUB_IDX_GAME_OVER, "Main/RetryCaption", "retry (R)", "retry"},
      {clMenuManager::SUB_IDX_VICTORY, "Main/RetryCaption", "retry (R)", "retry"},
  };
  const engine::Vector2 aside{20, 20};  // on no button
  for (const Screen& sc : screens) {
    SCOPED_TRACE(sc.caption);
    // Set anew for each screen, since the round before ends as a handheld.
    engine::Input::state().setDeviceType(engine::DeviceType::Desktop);
    ASSERT_TRUE(show(sc.menu) && settle());
    engine::Transform* t = menus()->pSubMenu->transform().find(sc.caption);
    ASSERT_NE(t, nullptr);
    // The same label is read throughout without reopening the menu, so the caption has to change
    // in place.
    auto* text = t->object().getComponent<engine::TextMesh>();
    EXPECT_EQ(text->text, sc.withKey) << "a desktop";
    // The finger is down for one frame and lifted in the next; the plain caption must remain after
    // it has left.
    s.game.input().touchDown(s.game.frame() + 1, 3, aside).touchUp(s.game.frame() + 2, 3);
    s.step(3);
    EXPECT_EQ(text->text, sc.plain) << "its touch screen in use";
    // Left Shift is named in no caption, so it stands for keyboard use in general.
    s.game.input()
        .keyDown(s.game.frame() + 1, engine::KeyCode::LeftShift)
        .keyUp(s.game.frame() + 2, engine::KeyCode::LeftShift);
    s.step(3);
    EXPECT_EQ(text->text, sc.withKey) << "a key pressed again";
    // The device type outweighs the last input here, which was a key.
    engine::Input::state().setDeviceType(engine::DeviceType::Handheld);
    s.step(1);
    EXPECT_EQ(text->text, sc.plain) << "a phone";
    clGameData::pLocalization.pLanguageIdx = clLocStrings::cLANGUAGE_IDX_BR;
    EXPECT_NE(clLocStrings::mText(text->text), text->text) << "in the player's language";
    // The language is shared game data, so it goes back to English before the next screen's
    // captions are compared.
    clGameData::pLocalization.pLanguageIdx = clLocStrings::cLANGUAGE_IDX_EN;
  }
}
