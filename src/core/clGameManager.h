#pragma once
// The game's flow: the main menu with a race engine already building the course behind it, the
// race started from the play button, the race's end taken (stage advance, profile saved), then a
// reset behind a black fade back to the main menu, to a new race or to the shop. Other parts
// reach it through the mEvent operations, which only set the state; the work happens in the
// per-frame update. Made by the loader from "Managers/GameManager".
//
//   { "name": "GameManager", "components": [ { "type": "clGameManager" } ] }
#include <functional>

#include "engine/scene/SceneObject.h"
#include "src/core/clRaceOutcome.h"
#include "src/ui/clNotification.h"

class clGameManager : public engine::Component {
 public:
  static constexpr float cGAMEOVER_TIMEOUT_INTERSTITIAL = 8.0f;  // not used by the flow
  static constexpr float cGAMEOVER_TIMEOUT_POPMSG = 2.0f;        // not used by the flow
  static constexpr int cFADE_DEPTH = -10;
  static constexpr float cFADE_IN_TIME = 1.0f;
  static constexpr float cFADE_OUT_TIME = 0.5f;

  enum class enPrgCtrl : int {
    Null = 0,
    Idle = 1,
    Start = 2,
    MainMenu = 3,
    Play = 4,
    Reset = 5,
    Victory = 6,
    GameOver = 7
  };
  enum class enStartSeq : int { Null = 0, FadeIn = 1, Enter = 2, PlayerControl = 3 };
  enum class enResetGame : int {
    Null = 0,
    FadeOut = 1,
    ResetData = 2,
    DestroyObjs = 3,
    MainMenu = 4,
    Shop = 5,
    PlayLevel = 6
  };
  enum class enMenuCtrl : int { Null = 0, FadeIn = 1, Idle = 2, FadeOut = 3 };

  bool pEnabled = false;
  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  enStartSeq pStartSeq = enStartSeq::Null;
  enResetGame pResetGame = enResetGame::Null;
  enResetGame pResetTarget = enResetGame::Null;
  enMenuCtrl pMainMenu = enMenuCtrl::Null;
  int pPopUpInterID = 0;
  float pDelayCounter = 0;
  float pDeltaTime = 0;
  bool pPaused = false;  // the race is paused: game time stopped, the pause card up
  bool pTutorial = false;
  // The fade-in over a race that starts straight from a reset (retry, tutorial), while it runs.
  bool pRevealRace = false;
  // The stage just raced, for a retry after a victory (the profile already holds the next one).
  int pRetryStage = -1;
  int pRetryDisplay = 0;
  bool pResultsPending = false;
  bool pResuming = false;
  int pResumeFrame =
      -1;  // the frame of the last resume      // a resume's countdown runs; game time is let go at "GO!"
  bool pTutorialRace = false;  // the race about to start follows the tutorial menu  // the results screen was
                               // asked for and is not up yet
  // Called once a race's results are on screen, with the race's record: the race tally of --races
  // listens here (it also finds a clRaceTally on this object by itself).
  std::function<void(const clRaceOutcome::stRaceRecord&)> pOnRaceOver;

  // Seconds of the countdown before a race and after a pause.
  static constexpr float cCOUNTDOWN_TIME = 3.0f;
  static constexpr float cRESUME_COUNTDOWN_TIME = 1.0f;

  // --- called by the loader, the menus and the race engine -------------------------------------
  void mStart();
  void mEventMainMenuBtPlay();
  void mEventPlayerGameOver();
  void mEventGameOverBtMainMenu();
  void mEventGameOverBtPlayAgain();
  void mEventBtShop();
  void mEventBtTutorial();
  void mEventTutorialEnd();
  void mEventPlayerTokens();
  // The unlock popup's answer: button A races with the new look.
  inline static const std::string cNTF_UNLOCK_RESULT = "NTF_UNLOCK_CHAR_RESULT";
  void NTF_UNLOCK_CHAR_RESULT(const clNotification& n);
  bool pOfferUnlock = false;  // the race that ended paid for an unlock
  void mShowGameResults();
  void mGameCenterPostScore();
  // Pause: one action for the Escape and P keys, the window going to the background and a
  // controller's Start. Only a running race pauses; the race's time, racers, music and effects
  // stop and the pause card comes up. mEventResume (the card's resume button, the same keys)
  // takes the card away and restarts the race after a short countdown.
  void mEventPause();
  void NTF_BTN_PAUSE();  // the race interface's pause button
  void mEventResume();
  void mEventTogglePause();
  bool mIsPaused() const { return pPaused; }
  // The pause card's restart and main menu buttons.
  void mEventPauseBtRestart();
  void mEventPauseBtMainMenu();
  // Results screen: continue (main menu, with the next stage after a victory) and retry (the
  // stage just raced, through the PlayLevel reset).
  void mEventResultsBtContinue() { mEventGameOverBtMainMenu(); }
  void mEventResultsBtRetry();

 protected:
  void onStart() override;
  void onUpdate() override;
  void onQuit() override;  // closing the window keeps the progress: the profile is saved

 private:
  void mCreateEngine();
  void mCreateMainMenu();
  void mCreateShop();
  void mHoldersEnabled(bool /*aEnable*/) {}
  void mHoldersDestroy();
  void mInitiate();
  void mMainMenu();
  void mIdle() {}
  void mPlayGame();
  void mStartSequence();
  void mGameReset();
  void mVictory();
  void mGameOver();
  void mRequestGameOverMenu();
  void mRequestMenu(int aIndex);
  void mOfferUnlock();
  void mPlayKeys();  // Escape, P and the background signal during a race
  void mSetGameTimePaused(bool aPaused);
  void mResultsUp();
};
