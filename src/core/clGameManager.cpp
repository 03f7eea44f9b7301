#include "src/core/clGameManager.h"

#include <cstdio>

#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "src/core/clAssetManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLevelManager.h"
#include "src/core/clMenuAutoplay.h"
#include "src/core/clPathManager.h"
#include "src/core/clPlayfield.h"
#include "src/objects/clParticlePool.h"
#include "src/profile/clProfileManager.h"
#include "src/profile/clUnlockRules.h"
#include "src/race/clEngine.h"
#include "src/race/clMainCamera.h"
#include "src/race/clRaceRecycler.h"
#include "src/race/clRaceTally.h"
#include "src/race/clRacerWardrobe.h"
#include "src/services/clAdManager.h"
#include "src/services/clAnalytics.h"
#include "src/services/clGameCenterWrapper.h"
#include "src/services/clSoundManager.h"
#include "src/ui/clMenuManager.h"
#include "src/ui/clNotificationCenter.h"
#include "src/ui/clPopupFunnyUnlock.h"
#include "src/ui/clPopupManager.h"
#include "src/ui/clScreenFader.h"

namespace {
// Null both before mCreateMainMenu has made the holder and when the holder has no script, so
// callers test the result on every use.
clMenuManager* menuManager() {
  return clGameRefs::pMenuManager ? clGameRefs::pMenuManager->pScript.get() : nullptr;
}
void playMenuMusic() {
  if (clGameRefs::pSoundManager)
    clGameRefs::pSoundManager->mPlayMusic(clGameDefs::cMUSIC_DEFAULT, true, 0, 1.0f);
}
}  // namespace

void clGameManager::onStart() {
  clGameRefs::pGameManager = this;
  clNotificationCenter::AddObserver(this, cNTF_UNLOCK_RESULT);
  clNotificationCenter::AddObserver(this, NTF::BTN_PAUSE);
  // --stage N starts the game from that stage; the profile keeps it from then on.
  const int asked = engine::launch::getInt("stage", 0);
  const clLevelManager* levels = clGameRefs::pLevelManager.get();
  const int count = levels && levels->pLevelDefs ? int(levels->pLevelDefs->pPattern.size()) : 0;
  if (asked > 0 && count > 0 && clGameRefs::pProfileManager) {
    clGameRefs::pProfileManager->mSetStageNumberIndex((asked - 1) % count);
    clGameRefs::pProfileManager->mSetStageNumberDisplay(asked);
  }
  clGameData::mReset();
  pEnabled = true;
  pPrgCtrl = enPrgCtrl::Null;
  clMenuAutoplay::mAttachFromLaunchOptions(object());
}

void clGameManager::onUpdate() {
  if (!pEnabled) return;
  pDeltaTime = engine::time().deltaTime;
  switch (pPrgCtrl) {
    case enPrgCtrl::Start:
      mStartSequence();
      break;
    case enPrgCtrl::MainMenu:
      mMainMenu();
      break;
    case enPrgCtrl::Reset:
      mGameReset();
      break;
    case enPrgCtrl::Victory:
    case enPrgCtrl::GameOver:
      mGameOver();
      break;
    case enPrgCtrl::Play:
      mPlayKeys();
      break;
    case enPrgCtrl::Idle:
      if (pResultsPending) mResultsUp();
      break;
    case enPrgCtrl::Null:
      break;
  }
}

void clGameManager::onQuit() {
  if (pPaused) mSetGameTimePaused(false);
  if (clGameRefs::pProfileManager) clGameRefs::pProfileManager->mSaveData();
}

// --- events -------------------------------------------------------------------------------------

void clGameManager::mStart() {
  engine::log("Main menu: level " + std::to_string(clGameData::pStage.pDisplay));
  if (clGameRefs::pAdManager) clGameRefs::pAdManager->mShowBanner();
  mCreateMainMenu();
  // The race's engine is built while the menu is showing, so starting a race later only needs
  // mStartSequence to enable it.
  mCreateEngine();
  pMainMenu = enMenuCtrl::FadeIn;
  pPrgCtrl = enPrgCtrl::MainMenu;
}

// A profile that has not seen the tutorial (a new one, or one reset in the options) is shown
// the tutorial menu first; its go button starts the race (mEventTutorialEnd), which then plays
// the in-race tutorial.
void clGameManager::mEventMainMenuBtPlay() {
  if (pPrgCtrl != enPrgCtrl::MainMenu) return;
  clProfileManager* profile = clGameRefs::pProfileManager.get();
  if (profile && profile->mGetTutorial() && !pTutorial) {
    pTutorial = true;
    mEventBtTutorial();
    return;
  }
  if (clMenuManager* m = menuManager()) m->RequestClearMenu();
  pTutorial = false;
  pMainMenu = enMenuCtrl::FadeOut;
}

void clGameManager::mEventGameOverBtMainMenu() {
  if (pPaused || pResuming) mSetGameTimePaused(false);
  pPaused = false;
  pResultsPending = false;
  pPrgCtrl = enPrgCtrl::Reset;
  pResetGame = enResetGame::FadeOut;
  pResetTarget = enResetGame::MainMenu;
}

void clGameManager::mEventGameOverBtPlayAgain() {
  if (pPaused || pResuming) mSetGameTimePaused(false);
  pPaused = false;
  pResultsPending = false;
  pPrgCtrl = enPrgCtrl::Reset;
  pResetGame = enResetGame::FadeOut;
  pResetTarget = enResetGame::PlayLevel;
}

void clGameManager::mEventResultsBtRetry() {
  if (clRaceOutcome::pHasLast) {
    pRetryStage = clRaceOutcome::pLast.pStage - 1;
    pRetryDisplay = clRaceOutcome::pLast.pStageDisplay;
  }
  mEventGameOverBtPlayAgain();
}

void clGameManager::mEventBtShop() {
  pPrgCtrl = enPrgCtrl::Reset;
  pResetGame = enResetGame::FadeOut;
  pResetTarget = enResetGame::Shop;
}

void clGameManager::mEventBtTutorial() { mRequestMenu(clMenuManager::SUB_IDX_TUTORIAL); }

void clGameManager::mEventTutorialEnd() {
  if (pTutorial) {
    pTutorial = false;
    if (clMenuManager* m = menuManager()) m->RequestClearMenu();
    pTutorialRace = true;
    pMainMenu = enMenuCtrl::FadeOut;
  } else {
    mRequestMenu(clMenuManager::SUB_IDX_MAIN_MENU);
  }
}

void clGameManager::mEventPlayerTokens() { clGameData::pProperties.pTokens += 1; }

// After a race that filled the token jar: the unlock popup over the main menu reveals a random
// new racer look and offers to race with it.
void clGameManager::mOfferUnlock() {
  pOfferUnlock = false;
  clMenuManager* m = menuManager();
  if (!m || !m->pPopupManager || m->activeSubMenuIndex != clMenuManager::SUB_IDX_MAIN_MENU) return;
  const int id = clUnlockRules::mUnlockRandomProduct();
  if (id < 0) return;
  clPopupFunnyUnlock::BallToBeUnlockedIndex = id;
  engine::log("screen: unlock");
  m->pPopupManager->RequestPopupYesNo(clPopupManager::POPUP_ID_UNLOCK_CHAR, "", "", "", "",
                                      cNTF_UNLOCK_RESULT, true);
}

void clGameManager::NTF_UNLOCK_CHAR_RESULT(const clNotification& n) {
  int32_t result = -1;
  n.mTryGetInt(NTF::KEY_RESULT, result);
  const int id = clPopupFunnyUnlock::BallToBeUnlockedIndex;
  // Taken and cleared before the answer is examined, so a refusal ends the offer too and a
  // repeated notification finds -1 and stops at the next line.
  clPopupFunnyUnlock::BallToBeUnlockedIndex = -1;
  if (result != clPopupManager::RESULT_BTN_A || id < 0) return;
  // "Race with it": the racer waiting behind the menu changes its look, and the race begins.
  clUnlockRules::mChooseProduct(id);
  clRacerWardrobe::mDressPlayer(id);
  // The answer may arrive after the flow has left the menu; then the new look is kept but no race
  // is started.
  if (pPrgCtrl == enPrgCtrl::MainMenu) mEventMainMenuBtPlay();
}

void clGameManager::mShowGameResults() {
  clMenuManager* m = menuManager();
  if (pPrgCtrl == enPrgCtrl::Idle && !clGameData::pGame.pRunning &&
      (!m || (m->activeSubMenuIndex != clMenuManager::SUB_IDX_GAME_OVER &&
              m->activeSubMenuIndex != clMenuManager::SUB_IDX_VICTORY)))
    mRequestGameOverMenu();
}

void clGameManager::mGameCenterPostScore() {
  if (clGameRefs::pProfileManager)
    clGameCenterWrapper::pInstance().mReportScore(clGameRefs::pProfileManager->mGetScoreBest(), "SCORE");
}

void clGameManager::mEventPlayerGameOver() {
  if (clGameRefs::pAdManager) clGameRefs::pAdManager->mAvaliate();
  clGameData::pGame.pRunning = false;
  // The stage just raced, whether it was won, and its score.
  clAnalytics::mGameFinished(clGameData::pGame.pEndState == clGameData::enGameEnd::Victory,
                             double(clGameData::pProperties.pScore),
                             std::to_string(clGameData::pStage.pNumber));
  // The race that followed the tutorial clears the profile's flag (saved with the race's end).
  clProfileManager* profile = clGameRefs::pProfileManager.get();
  if (clGameData::pGame.pMode == clGameData::enGameMode::Tutorial && profile) profile->mSetTutorial(false);
  clEngine* race = clGameRefs::pEngine ? clGameRefs::pEngine->pScript.get() : nullptr;
  const clRaceOutcome::stRaceRecord record =
      clRaceOutcome::mApply(race ? race->pRaceTime : 0.0f, race ? race->pEnemyMaxSpeed : 0.0f);
  pOfferUnlock = record.pCanUnlock;
  pRetryStage = -1;
  pPopUpInterID = 0;
  pDelayCounter = 0;
  pPrgCtrl = enPrgCtrl::GameOver;
}

// --- pause --------------------------------------------------------------------------------------

void clGameManager::NTF_BTN_PAUSE() { mEventPause(); }

void clGameManager::mEventTogglePause() {
  if (pPaused)
    mEventResume();
  else
    mEventPause();
}

void clGameManager::mEventPause() {
  clEngine* race = clGameRefs::pEngine ? clGameRefs::pEngine->pScript.get() : nullptr;
  if (pPaused || pPrgCtrl != enPrgCtrl::Play || !race) return;
  if (race->pPrgCtrl != clEngine::enPrgCtrl::Process && race->pPrgCtrl != clEngine::enPrgCtrl::Countdown)
    return;
  pPaused = true;
  race->mSetPaused(true);
  mSetGameTimePaused(true);
  mRequestMenu(clMenuManager::SUB_IDX_PAUSE);
}

void clGameManager::mEventResume() {
  if (!pPaused) return;
  pPaused = false;
  pResumeFrame = engine::time().frameCount;
  if (clMenuManager* m = menuManager()) m->RequestClearMenu();
  // Game time stays stopped through the short countdown; mPlayKeys lets it go at "GO!".
  pResuming = true;
  if (clSoundManager* sound = clGameRefs::pSoundManager.get()) sound->mPause(false);
  if (clEngine* race = clGameRefs::pEngine ? clGameRefs::pEngine->pScript.get() : nullptr)
    race->mSetPaused(false, cRESUME_COUNTDOWN_TIME);
}

void clGameManager::mEventPauseBtRestart() {
  if (!pPaused) return;
  if (clMenuManager* m = menuManager()) m->RequestClearMenu();
  pRetryStage = clGameData::pStage.pNumber;
  pRetryDisplay = clGameData::pStage.pDisplay;
  mEventGameOverBtPlayAgain();
}

void clGameManager::mEventPauseBtMainMenu() {
  if (!pPaused) return;
  if (clMenuManager* m = menuManager()) m->RequestClearMenu();
  mEventGameOverBtMainMenu();
}

void clGameManager::mSetGameTimePaused(bool aPaused) {
  engine::time().timeScale = aPaused ? 0.0f : 1.0f;
  if (aPaused) {
    if (clSoundManager* sound = clGameRefs::pSoundManager.get()) sound->mPause(true);
  } else {
    pResuming = false;
    if (clSoundManager* sound = clGameRefs::pSoundManager.get()) sound->mPause(false);
  }
}

// While a race runs: Escape and P pause it, and so does the window going to the background
// (minimised, another window in front, a hidden page). Keys pressed while the pause card is up
// are the card's (the menu manager's Escape presses its resume button; P is read here).
void clGameManager::mPlayKeys() {
  using engine::Input;
  using engine::KeyCode;
  clEngine* race = clGameRefs::pEngine ? clGameRefs::pEngine->pScript.get() : nullptr;
  if (pResuming && race && !race->mIsCountingDown()) mSetGameTimePaused(false);
  if (pPaused) return;  // the pause card's buttons take Escape and P
  // The key that pressed the card's resume button this frame does not pause again.
  const bool keysFree = engine::time().frameCount != pResumeFrame;
  if (Input::inBackground() ||
      (keysFree && (Input::getKeyDown(KeyCode::Escape) || Input::getKeyDown(KeyCode::P))))
    mEventPause();
}

// --- steps --------------------------------------------------------------------------------------

void clGameManager::mCreateEngine() {
  // A kept engine from the last race when the scene has a recycler, else a new one.
  engine::Ref<engine::SceneObject> o =
      clRaceRecycler::mTake(clGameDefs::cFOLDER_GAME + clGameDefs::cNAME_ENGINE);
  if (!o) return;  // instantiate logged the missing template
  o->setName(clGameDefs::cNAME_ENGINE);
  clGameRefs::pEngine = std::make_unique<clGenericHolder<clEngine>>();
  clGameRefs::pEngine->mAssign(*o);
  if (clEngine* race = clGameRefs::pEngine->pScript.get()) {
    // The callback captures a Ref and tests it before use, because the engine's lifetime is not
    // tied to this manager's.
    engine::Ref<clGameManager> self = this;
    race->pOnGameOver = [self] {
      if (self) self->mEventPlayerGameOver();
    };
  }
}

// The first call finds the scene's menu object and initialises it; later calls reuse the holder,
// which resets leave alone, and only switch the sub-menu.
void clGameManager::mCreateMainMenu() {
  if (clGameRefs::pMenuManager) {
    mRequestMenu(clMenuManager::SUB_IDX_MAIN_MENU);
  } else if (engine::SceneObject* o = engine::findObject("MenuManager")) {
    clGameRefs::pMenuManager = std::make_unique<clGenericHolder<clMenuManager>>();
    clGameRefs::pMenuManager->mAssign(*o);
    if (clMenuManager* m = menuManager()) m->Initialize();
  } else {
    engine::log("ERROR: clGameManager -> no \"MenuManager\" object in the scene");
  }
  // Music that is already playing is left to run on, such as the menu track mRequestGameOverMenu
  // starts before the reset.
  if (clGameRefs::pSoundManager && !clGameRefs::pSoundManager->mIsMusicPlaying()) playMenuMusic();
}

// The shop's sub-menu. Until the game has one, the request goes to the main menu instead, so that
// a shop button never leaves the player on an empty screen.
void clGameManager::mCreateShop() {
  clMenuManager* m = menuManager();
  const size_t shop = size_t(clMenuManager::SUB_IDX_SHOP);
  // The shop counts as present only if its index is inside the list, its entry has a name and the
  // template file exists. The size test must come first, as it guards the two indexed reads.
  const bool hasShop =
      m && m->pSubMenus.size() > shop && !m->pSubMenus[shop].empty() &&
      engine::resources::exists(clMenuManager::cSUB_MENU_FOLDER + m->pSubMenus[shop], ".json");
  if (hasShop) {
    mRequestMenu(clMenuManager::SUB_IDX_SHOP);
  } else {
    engine::log("WARNING: clGameManager -> the game has no shop yet: back to the main menu");
    mRequestMenu(clMenuManager::SUB_IDX_MAIN_MENU);
  }
}

void clGameManager::mRequestMenu(int aIndex) {
  if (clMenuManager* m = menuManager()) m->RequestMenuIndex(aIndex);
}

void clGameManager::mHoldersDestroy() {
  if (!clGameRefs::pEngine) return;
  // The engine goes with its racers and interface (kept for the next race by a recycler).
  if (clEngine* race = clGameRefs::pEngine->pScript.get()) race->mRetireParts();
  if (clGameRefs::pEngine->pObject) clRaceRecycler::mRetire(*clGameRefs::pEngine->pObject);
  clGameRefs::pEngine.reset();
}

// Clears the four states, so callers set their next state afterwards. pOfferUnlock and pRevealRace
// are left alone, and the offer has to survive this on its way from the race's end to the menu.
void clGameManager::mInitiate() {
  pDelayCounter = 0;
  pStartSeq = enStartSeq::Null;
  pResetGame = enResetGame::Null;
  pMainMenu = enMenuCtrl::Null;
  pPrgCtrl = enPrgCtrl::Null;
}

void clGameManager::mMainMenu() {
  switch (pMainMenu) {
    case enMenuCtrl::FadeIn:
      // mFade is called again each frame and returns true while the fade is running; false moves
      // the menu to Idle.
      if (!clScreenFader::mFade(cFADE_DEPTH, engine::Color::black(), 1, 0, cFADE_IN_TIME, true)) {
        pMainMenu = enMenuCtrl::Idle;
        if (pOfferUnlock) mOfferUnlock();
      }
      break;
    // Despite the state's name no fade is drawn here: the course is already visible behind the
    // menu, so the race start follows directly.
    case enMenuCtrl::FadeOut:
      pMainMenu = enMenuCtrl::Null;
      mPlayGame();
      break;
    case enMenuCtrl::Idle:
    case enMenuCtrl::Null:
      break;
  }
}

void clGameManager::mPlayGame() {
  clGameData::pGame.pMode = pTutorialRace ? clGameData::enGameMode::Tutorial : clGameData::enGameMode::Normal;
  pTutorialRace = false;
  clAnalytics::mGameStarted(std::to_string(clGameData::pStage.pNumber));
  pPrgCtrl = enPrgCtrl::Start;
  pStartSeq = enStartSeq::FadeIn;
}

void clGameManager::mStartSequence() {
  switch (pStartSeq) {
    case enStartSeq::FadeIn:
      // From the main menu the screen is already clear: one frame passes. A race started straight
      // from a reset (retry, tutorial) first fades in from the reset's black cover.
      if (pRevealRace) {
        if (clScreenFader::mFade(cFADE_DEPTH, engine::Color::black(), 1, 0, cFADE_IN_TIME, true)) break;
        pRevealRace = false;
      }
      pStartSeq = enStartSeq::PlayerControl;
      break;
    case enStartSeq::PlayerControl:
      if (clGameRefs::pEngine && clGameRefs::pEngine->pScript) {
        clGameRefs::pEngine->pScript->pCountdown = cCOUNTDOWN_TIME;
        clGameRefs::pEngine->pScript->mEnabled();
      }
      pPrgCtrl = enPrgCtrl::Play;
      pStartSeq = enStartSeq::Null;
      break;
    case enStartSeq::Enter:
    case enStartSeq::Null:
      break;
  }
}

void clGameManager::mGameReset() {
  switch (pResetGame) {
    case enResetGame::FadeOut:
      if (clScreenFader::mFade(cFADE_DEPTH, engine::Color::black(), 0, 1, cFADE_OUT_TIME, false)) break;
      pResetGame = enResetGame::ResetData;
      break;
    case enResetGame::ResetData:
      clGameData::mReset();
      if (clGameRefs::pSoundManager) clGameRefs::pSoundManager->mReset(false, true);
      if (clGameRefs::pMainCamera && clGameRefs::pMainCamera->pScript)
        clGameRefs::pMainCamera->pScript->mResetToMenu();
      if (clGameRefs::pAssetManager) clGameRefs::pAssetManager->mReset();
      // The playfield's reset destroys what is under its particle folder: the pool keeps its own.
      if (clParticlePool* effects = clParticlePool::mGet()) effects->mParkAll();
      if (clGameRefs::pPlayfield) clGameRefs::pPlayfield->mReset();
      if (clGameRefs::pPathManager) clGameRefs::pPathManager->mReset();
      pResetGame = enResetGame::DestroyObjs;
      break;
    case enResetGame::DestroyObjs:
      mHoldersDestroy();
      pResetGame = pResetTarget;
      break;
    case enResetGame::MainMenu:
      mInitiate();
      mCreateEngine();
      mCreateMainMenu();
      pMainMenu = enMenuCtrl::FadeIn;
      pPrgCtrl = enPrgCtrl::MainMenu;
      break;
    case enResetGame::Shop:
      // As the main menu target, with the shop's sub-menu: the course behind it, the fade-in over it.
      mInitiate();
      mCreateEngine();
      mCreateShop();
      if (clGameRefs::pSoundManager && !clGameRefs::pSoundManager->mIsMusicPlaying()) playMenuMusic();
      pMainMenu = enMenuCtrl::FadeIn;
      pPrgCtrl = enPrgCtrl::MainMenu;
      break;
    case enResetGame::PlayLevel:
      mInitiate();
      // A retry races the stage just raced, even after a victory moved the profile on.
      if (pRetryStage >= 0) {
        clGameData::pStage.pNumber = pRetryStage;
        clGameData::pStage.pDisplay = pRetryDisplay;
        pRetryStage = -1;
      }
      mCreateEngine();
      pRevealRace = true;
      mPlayGame();
      break;
    case enResetGame::Null:
      break;
  }
}

void clGameManager::mVictory() {
  mRequestMenu(clMenuManager::SUB_IDX_GAME_OVER);
  pPrgCtrl = enPrgCtrl::Null;
}

// Shows an interstitial if one was requested and is loaded, and parks the flow in Idle so that it
// is shown once and not on every frame; mShowGameResults then resumes. Otherwise the reset begins
// at once.
void clGameManager::mGameOver() {
  clAdManager* ads = clGameRefs::pAdManager.get();
  if (ads && ads->pRequest.pInterstitial && ads->mIsInterstitialLoaded()) {
    ads->mShowInterstitial();
    pPrgCtrl = enPrgCtrl::Idle;
    return;
  }
  mRequestGameOverMenu();
}

// After every race the results come up over the finished course: the score tally after a
// victory, the end-of-race menu after a defeat. Their buttons continue (main menu) or retry.
void clGameManager::mRequestGameOverMenu() {
  playMenuMusic();
  const bool won = clRaceOutcome::pHasLast ? clRaceOutcome::pLast.pWon
                                           : clGameData::pGame.pEndState == clGameData::enGameEnd::Victory;
  if (menuManager()) {
    mRequestMenu(won ? clMenuManager::SUB_IDX_VICTORY : clMenuManager::SUB_IDX_GAME_OVER);
    pResultsPending = true;
    pPrgCtrl = enPrgCtrl::Idle;
    return;
  }
  // Without menus (a scene that has none) the flow goes straight back to a new course.
  pPrgCtrl = enPrgCtrl::Reset;
  pResetGame = enResetGame::FadeOut;
  pResetTarget = enResetGame::MainMenu;
}

// The results are on screen: the race is counted for --races.
void clGameManager::mResultsUp() {
  clMenuManager* m = menuManager();
  if (!m || !m->IsMenuIdle() ||
      (m->activeSubMenuIndex != clMenuManager::SUB_IDX_VICTORY &&
       m->activeSubMenuIndex != clMenuManager::SUB_IDX_GAME_OVER))
    return;
  pResultsPending = false;
  if (!clRaceOutcome::pHasLast) return;
  const clRaceOutcome::stRaceRecord& r = clRaceOutcome::pLast;
  if (pOnRaceOver) pOnRaceOver(r);
  if (clRaceTally* tally = getComponent<clRaceTally>()) tally->mRecord(r.pStage, r.pWon, r.pTime);
}
