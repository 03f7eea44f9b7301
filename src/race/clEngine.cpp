#include "src/race/clEngine.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/resources/Template.h"
#include "engine/scene/Time.h"
#include "src/core/clAssetManager.h"
#include "src/core/clGameData.h"
#include "src/core/clGameDefs.h"
#include "src/core/clGameRefs.h"
#include "src/core/clLevelGenerator.h"
#include "src/core/clPathManager.h"
#include "src/core/clPlayfield.h"
#include "src/objects/clParticlePool.h"
#include "src/race/clEnemy.h"
#include "src/race/clInterface.h"
#include "src/race/clMainCamera.h"
#include "src/race/clPlayer.h"
#include "src/race/clRacerLook.h"
#include "src/race/clRacerWardrobe.h"
#include "src/services/clSoundManager.h"

namespace {
const engine::Vector3 cSTART_POSITION{0, -2, 0};
const engine::Vector3 cGOAL_TARGET{0, 0, -200};
constexpr int cENEMY_KIND_COUNT = 4;
constexpr float cMENU_ORTHO_SIZE = 5.0f;  // screen-to-world without a menu camera

float dt() { return engine::time().deltaTime; }
}  // namespace

// --- creation and the first frame -----------------------------------------------------------------

void clEngine::onCreate() {
  // The camera is optional; without it mControls converts screen to world by itself.
  if (clGameRefs::pMenuCamera && clGameRefs::pMenuCamera->pObject)
    pCamera = clGameRefs::pMenuCamera->pObject->getComponent<engine::Camera>();
}

void clEngine::onStart() {
  pRestart = false;  // a recycled engine that never ran gets its first frame from the scene
  mGenerateLevel();
  pControlBox = std::make_unique<clControlBox>();
  mCreatePlayer();
  mCreateEnemies();
  pPrgCtrl = enPrgCtrl::Idle;
  pEnabled = true;
}

// The progress runs to the stage's goal (longer rivers have it farther down), on the river's
// middle line; a course without a goal measures to the usual 200 units.
void clEngine::mGenerateLevel() {
  clLevelGenerator::stResult r = clLevelGenerator::mGenerateLevel(clGameData::pStage.pNumber);
  pDistance.pTarget = r.pGoalFound ? engine::Vector3{0, 0, r.pGoal.z} : cGOAL_TARGET;
  clGameData::pStage.pTargetGoal = pDistance.pTarget;
  pEnemySpeedBonus = r.pEnemySpeedBonus;
}

void clEngine::mCreatePlayer() {
  // Without a player object the race still goes on: pPlayer stays empty and the code that uses it
  // tests for that.
  engine::Ref<engine::SceneObject> o = clRaceRecycler::mTake(clGameDefs::cFOLDER_PLAYERS + cPLAYER_NAME);
  if (!o) {
    engine::log("ERROR: Player Object not Found");
    return;
  }
  o->setName(clGameDefs::cNAME_PLAYER);
  // The parent comes first, so the world position is set with the final parent in place.
  o->transform().setParent(&transform());
  o->transform().setPosition(cSTART_POSITION);
  // The look chosen in the shop (the template itself wears product 0's).
  if (const int look = clRacerWardrobe::mChosenProduct(); look != clRacerWardrobe::cDEFAULT_PRODUCT)
    clRacerWardrobe::mWear(*o, look);
  pPlayer = o->getComponent<clPlayer>();
}

// A lost race brings the same rival back; a win brings a different one. After a win against kind
// 1, a draw of 1 becomes 2; after kind 3, a draw of 3 becomes 4 and wraps to 0.
int clEngine::mChooseEnemyKind(bool aLastWon, int aLastKind) {
  if (!aLastWon) return aLastKind;
  int a = engine::random::range(0, cENEMY_KIND_COUNT);
  if (a == aLastKind) a += 1;
  if (a == cENEMY_KIND_COUNT) a = 0;
  return a;
}

void clEngine::mCreateEnemies() {
  if (clGameRefs::pPathManager) clGameRefs::pPathManager->mLoadLevelPath();
  pEnemies = {};
  engine::random::reseedFromClock();
  int kind = mChooseEnemyKind(clGameData::pLastGame.pWon, clGameData::pLastGame.pEnemyID);
  clGameData::pLastGame.pEnemyID = kind;

  engine::Ref<engine::SceneObject> o;
  if (kind >= 0 && kind < int(clEnemyDefs::cTYPES_DEF.size()))
    o = clRaceRecycler::mTake("Game/Enemies/" + clEnemyDefs::cTYPES_DEF[size_t(kind)].pName);
  if (!o) {
    engine::log("ERROR: Enemy Object not Found");
    return;
  }
  o->setName(cENEMY_NAME);
  o->transform().setParent(&transform());
  o->transform().setPosition(cSTART_POSITION);
  o->transform().setEulerAngles({0, 180, 0});
  pEnemies[0] = o->getComponent<clEnemy>();

  pEnemyMaxSpeed =
      cENEMY_MAX_SPEED[size_t(engine::random::range(0, int(cENEMY_MAX_SPEED.size())))] + pEnemySpeedBonus;
  if (pEnemies[0]) {
    pEnemies[0]->mSetParameters(clGameData::cENEMY_RACER_ID, cENEMIES_POSITIONS[0], pEnemyMaxSpeed);
    pEnemies[0]->pSpeedBonus = pEnemySpeedBonus;
  }
}

void clEngine::mCreateInterface() {
  bool reused = false;
  engine::Ref<engine::SceneObject> o = clRaceRecycler::mTake("Game/Interface", nullptr, &reused);
  if (!o) {
    engine::log("ERROR: Interface Object not Found");
    return;
  }
  o->setName(clGameDefs::cNAME_INTERFACE);
  o->transform().setParent(&transform());
  pInterface = o->getComponent<clInterface>();
  if (reused) mRestartInterface();
}

// A kept interface has had its first frame: it is set up again as it sets itself up then.
void clEngine::mRestartInterface() {
  if (clInterface* ui = pInterface.get()) ui->mRestart();
}

void clEngine::mRecycle() {
  pEnabled = false;
  pPrgCtrl = enPrgCtrl::Null;
  pTime = 0;
  pDelay = 0;
  pTouch = {};
  pControlBox.reset();
  pPlayer = {};
  pEnemies = {};
  pInterface = {};
  pDistance = {};
  pKeySteer = {};
  pScore = {};
  pRaceTime = 0;
  pRaceTimeFrame = -1;
  pEnemyMaxSpeed = 0;
  pCountdown = 0;
  pCountdownLeft = 0;
  pCountdownShown = -1;
  pAfterCountdown = enPrgCtrl::Start;
  pPaused = false;
  pEnemyArrivedTime = 0;
  pEnemySpeedBonus = 0;
  pRestart = true;
}

void clEngine::mRetireParts() {
  // Slot 0 is the only enemy slot mCreateEnemies fills. Empty references become null pointers and
  // are skipped below.
  engine::SceneObject* parts[] = {pPlayer ? &pPlayer->object() : nullptr,
                                  pEnemies[0] ? &pEnemies[0]->object() : nullptr,
                                  pInterface ? &pInterface->object() : nullptr};
  for (engine::SceneObject* o : parts)
    if (o) clRaceRecycler::mRetire(*o);
  // Cleared so that this engine no longer drives objects that may be handed out again.
  pPlayer = {};
  pEnemies = {};
  pInterface = {};
}

// --- the race -------------------------------------------------------------------------------------

void clEngine::mEnabled() { pPrgCtrl = enPrgCtrl::Initiate; }

void clEngine::mInitiate() {
  mCreateInterface();
  pDistance.pEnabled = true;
  pDistance.pSource = clGameData::pPlayer.pPosition;
  pDistance.pMax = engine::Vector3::distance(pDistance.pSource, pDistance.pTarget);
  pPrgCtrl = enPrgCtrl::Start;
  if (pCountdown > 0) {
    pCountdownLeft = pCountdown;
    pCountdownShown = -1;
    pAfterCountdown = enPrgCtrl::Start;
    pPrgCtrl = enPrgCtrl::Countdown;
    engine::log("screen: countdown");
  }
  pEnabled = true;
}

void clEngine::mSetPaused(bool aPaused, float aCountdown) {
  if (pPaused == aPaused) return;
  pPaused = aPaused;
  if (pInterface) pInterface->mShowPauseButton(!aPaused);
  if (aPaused) return;
  // What was held when the pause came is let go: a new press starts a new drag.
  if (pPlayer && (pTouch.pDown || pKeySteer.pActive)) pPlayer->mSetInputNone();
  pTouch.pDown = false;
  pKeySteer = {};
  if (aCountdown > 0 && pPrgCtrl == enPrgCtrl::Process) {
    pCountdownLeft = aCountdown;
    pCountdownShown = -1;
    pAfterCountdown = enPrgCtrl::Process;
    pPrgCtrl = enPrgCtrl::Countdown;
  }
}

// Counts in real time (a resume's countdown runs while game time is still stopped): each whole
// second left shows its number with a sound, then "GO!" and the race goes on.
void clEngine::mStepCountdown() {
  pCountdownLeft -= engine::time().unscaledDeltaTime;
  const int number = pCountdownLeft > 0 ? int(std::ceil(pCountdownLeft)) : 0;
  if (number != pCountdownShown) {
    pCountdownShown = number;
    if (pInterface) pInterface->ShowCountdown(number);
    mPlaySound(number > 0 ? clGameDefs::cSOUND_POINT : clGameDefs::cSOUND_CATCH_TURBO);
  }
  if (number == 0) pPrgCtrl = pAfterCountdown;
}

void clEngine::onUpdate() {
  if (pRestart) {
    pRestart = false;
    onStart();
  }
  if (!pEnabled || pPaused) return;
  switch (pPrgCtrl) {
    case enPrgCtrl::Initiate:
      mInitiate();
      break;
    case enPrgCtrl::Countdown:
      mStepCountdown();
      break;
    case enPrgCtrl::Start:
      if (pPlayer) pPlayer->pEnabled = true;
      mSetControlBox(true);
      mSetEnemiesEnabled();
      if (clGameRefs::pMainCamera && clGameRefs::pMainCamera->pScript)
        clGameRefs::pMainCamera->pScript->mSetCtrlToFollow();
      clGameData::pGame.pRunning = true;
      clGameData::pGame.pGoFrame = engine::time().frameCount;
      if (clSoundManager* sound = clGameRefs::pSoundManager.get())
        if (!sound->mIsMusicPlaying(clGameDefs::cMUSIC_NAME_GAME))
          sound->mPlayMusic(clGameDefs::cMUSIC_GAME, true, 0, 1.0f);
      pRaceTime = 0;
      pRaceTimeFrame = -1;
      pEnemyArrivedTime = 0;
      pPrgCtrl = enPrgCtrl::Process;
      engine::log("screen: race");
      break;
    case enPrgCtrl::Process:
      if (!clGameData::pRacers[clGameData::cPLAYER_RACER_ID].pReachGoal) {
        pRaceTime += dt();
        pRaceTimeFrame = engine::time().frameCount;
        if (clGameData::pRacers[clGameData::cENEMY_RACER_ID].pReachGoal) pEnemyArrivedTime += dt();
        if (pEnemyArrivedTime >= cENEMY_ARRIVED_TIMEOUT || pRaceTime >= cRACE_TIME_LIMIT) {
          mEventRaceTimeOut();
          break;
        }
      }
      mControls();
      mCalculateDistance();
      mCalculateRacersRank();
      if (pPlayer && pEnemies[0]) clRacerLook::mKeepRanksApart(pPlayer->pRank, pEnemies[0]->pRank, dt());
      break;
    case enPrgCtrl::Victory:
    case enPrgCtrl::Defeat:
      pTime += dt();
      if (pTime >= pDelay) {
        if (pInterface) pInterface->Hide();
        pPrgCtrl = enPrgCtrl::Null;
        if (pOnGameOver) pOnGameOver();
      }
      break;
    case enPrgCtrl::Null:
    case enPrgCtrl::Idle:
      break;
  }
}

void clEngine::mSetEnemiesEnabled() {
  for (auto& e : pEnemies)
    if (e) e->mEnabled(true);
}

void clEngine::mSetControlBox(bool aEnabled) {
  if (pControlBox) pControlBox->mEnabled(aEnabled);
}

// The heading changes by how far the finger has moved since the press began. Moving right makes
// the difference negative and lowers the angle, which is why the right limit is the lower bound of
// the clamp.
float clEngine::mDragAngle(float aStartAngle, float aFingerSrcX, float aFingerX) {
  return engine::mathf::clamp(aStartAngle + (aFingerSrcX - aFingerX) * cMOVE_MULTIPLY_FACTOR,
                              cMOVE_DIRECTION_RIGHT_LIMIT, cMOVE_DIRECTION_LEFT_LIMIT);
}

void clEngine::mControls() {
  if (!pControlBox || !pControlBox->pEnabled || !pPlayer) return;
  if (!pControlBox->mIsControlPress(clControlBox::enControlButton::RegionDown, pTouch.pPosition)) {
    if (pTouch.pDown) pPlayer->mSetInputNone();
    pTouch.pDown = false;
    mKeyControls();
    return;
  }
  pKeySteer.pActive = false;  // a finger on the screen wins over keys and the stick

  // The pointer: the mouse on a desktop; on a touch screen the press the control box found.
  engine::Vector3 screen = pControlBox->pType == clControlBox::enControlType::Mouse
                               ? engine::Input::mousePosition()
                               : pTouch.pPosition;
  float x = 0;
  if (pCamera) {
    x = pCamera->screenToWorldPoint(screen).x;
  } else {
    float h = float(std::max(1, engine::Input::screenHeight()));
    x = (screen.x - 0.5f * float(engine::Input::screenWidth())) * 2.0f * cMENU_ORTHO_SIZE / h;
  }

  // A new press (a finger put down as the last one lifted, in the same frame) starts a new drag
  // from the racer's heading, as a press after a frame without one does: the new finger's place
  // says nothing about where the old drag began.
  if (!pTouch.pDown || pControlBox->pPressBegan || pControlBox->pPressFinger != pTouch.pFinger) {
    pTouch.pDown = true;
    pTouch.pFinger = pControlBox->pPressFinger;
    pTouch.pFingerSrcX = x;
    pTouch.pPlayerAngle = pPlayer->pAngles.pReal.y;
    pTouch.pFingerX = x;
    pTouch.pSent = false;
    return;
  }
  // The bank or a rock turned the racer since the last frame (or it was set free): the drag
  // goes on from the heading it has now, as if the finger had been lifted and put down again,
  // so that holding the finger still does not turn it back into the bank.
  const float heading = pPlayer->pAngles.pReal.y;
  if (pTouch.pSent && heading != pTouch.pSentAngle) {
    pTouch.pFingerSrcX = pTouch.pFingerX;
    pTouch.pPlayerAngle = heading;
  }
  pTouch.pSentAngle = mDragAngle(pTouch.pPlayerAngle, pTouch.pFingerSrcX, x);
  pTouch.pFingerX = x;
  pTouch.pSent = true;
  pPlayer->mSetInputDirection(pTouch.pSentAngle);
}

// Arrow keys, A/D, the d-pad and the left stick turn the heading at a steady rate; letting go is the same
// "no input" as a lifted finger.
bool clEngine::mKeyControls() {
  float turn = 0;
  using engine::PadButton;
  if (engine::Input::getKey(engine::KeyCode::LeftArrow) || engine::Input::getKey(engine::KeyCode::A) ||
      engine::Input::getPadButton(PadButton::DpadLeft))
    turn += 1;
  if (engine::Input::getKey(engine::KeyCode::RightArrow) || engine::Input::getKey(engine::KeyCode::D) ||
      engine::Input::getPadButton(PadButton::DpadRight))
    turn -= 1;
  const float stick = engine::Input::gamepadLeftStick().x;
  if (std::fabs(stick) > cSTICK_DEAD_ZONE) turn -= stick;
  turn = engine::mathf::clamp(turn, -1.0f, 1.0f);
  if (turn == 0) {
    if (pKeySteer.pActive) pPlayer->mSetInputNone();
    pKeySteer.pActive = false;
    return false;
  }
  pKeySteer.pAngle = engine::mathf::clamp(pPlayer->pAngles.pReal.y + turn * cKEY_TURN_RATE * dt(),
                                          cMOVE_DIRECTION_RIGHT_LIMIT, cMOVE_DIRECTION_LEFT_LIMIT);
  pKeySteer.pActive = true;
  pPlayer->mSetInputDirection(pKeySteer.pAngle);
  return true;
}

void clEngine::mCalculateDistance() {
  if (!pDistance.pEnabled) return;
  pDistance.pSource = clGameData::pPlayer.pPosition;
  float d = engine::Vector3::distance(pDistance.pSource, pDistance.pTarget);
  // A player farther from the goal than at the start makes no progress, and a course of length 0
  // is left out because it would divide by zero.
  if (d <= pDistance.pMax && pDistance.pMax > 0) {
    // With a course of 200 and 50 left, this gives 150 * 100 / 200 * 0.01 = 0.75.
    float p = ((pDistance.pMax - d) * 100.0f / pDistance.pMax) * 0.01f;
    // Progress only rises, so drifting back does not pull it down.
    if (p > clGameData::pStage.pProgress) clGameData::pStage.pProgress = p;
  }
}

void clEngine::mCalculateRacersRank() { clGameData::mCalculateRacersRank(); }

// --- events from the racers -----------------------------------------------------------------------

void clEngine::mEventPlayerGoal(float aLeftOfFrame) {
  // The race time runs to the step that reached the line, whether or not this frame's time is
  // in it yet.
  if (pPrgCtrl == enPrgCtrl::Process && !clGameData::pRacers[clGameData::cPLAYER_RACER_ID].pReachGoal)
    pRaceTime += (pRaceTimeFrame == engine::time().frameCount ? 0.0f : dt()) - aLeftOfFrame;
  pDistance.pEnabled = false;
  clGameData::pStage.pProgress = 1;
  if (pInterface) pInterface->LevelFinishLine();
  clGameData::mSetRacerReachGoal(clGameData::cPLAYER_RACER_ID, engine::time().time - aLeftOfFrame);
  mPlaySound(clGameDefs::cSOUND_PASSING);
}

void clEngine::mEventEnemyGoal(int aID, float aLeftOfFrame) {
  clGameData::mSetRacerReachGoal(aID, engine::time().time - aLeftOfFrame);
}

void clEngine::mEventPlayerGameVictory(float aDelay) {
  clGameData::pGame.pEndState = clGameData::enGameEnd::Victory;
  // Read when the next race picks its rival: a win brings a different kind.
  clGameData::pLastGame.pWon = true;
  if (pInterface) pInterface->LevelCompletedEvent();
  // Over the player, where the camera looks (the world origin lies far behind by now).
  mFireParticle(clGameDefs::cPARTICLE_CONFETTI, clGameData::pPlayer.pPosition);
  mPlaySound(clGameDefs::cSOUND_WIN);
  // Starts the wait that onUpdate counts up to pDelay before it hides the interface. Leaving
  // Process also ends steering, the race clock and the ranking.
  pTime = 0;
  pDelay = aDelay;
  mSetControlBox(false);
  pPrgCtrl = enPrgCtrl::Victory;
}

void clEngine::mEventPlayerGameDefeat(float aDelay) {
  clGameData::pGame.pEndState = clGameData::enGameEnd::Defeat;
  // Brings the same kind of rival back in the next race.
  clGameData::pLastGame.pWon = false;
  if (pInterface) pInterface->LevelFailedEvent();
  mPlaySound(clGameDefs::cSOUND_HAND_TOUCH);
  pTime = 0;
  pDelay = aDelay;
  mSetControlBox(false);
  pPrgCtrl = enPrgCtrl::Defeat;
}

// Score: a coin is worth 10, a board the value it shows; both times the multiplier, which each
// x2 pickup doubles up to x8.
void clEngine::mEventPlayerItemCoin() {
  ++pScore.pCoins;
  clGameData::pProperties.pTokens += 1;  // a coin is a shop token
  clGameData::pProperties.pScore += cSCORE_COIN * pScore.pMultiplier;
}

void clEngine::mEventPlayerItemMultiplier() {
  // Pickups go from 4 to 8 and then stay at 8.
  pScore.pMultiplier = std::min(pScore.pMultiplier * 2, cSCORE_MULTIPLIER_MAX);
  mPlaySound(clGameDefs::cSOUND_MONEY_SPLASH);
}

void clEngine::mEventPlayerItemPoints(int aPoints) {
  // A board showing 50 adds 100 at x2.
  clGameData::pProperties.pScore += aPoints * pScore.pMultiplier;
  mPlaySound(clGameDefs::cSOUND_MONEY);
}

void clEngine::mEventPlayerItemBoost() { mPlaySound(clGameDefs::cSOUND_CATCH_TURBO); }

void clEngine::mEventPlayerHit() {
  mPlaySound(clGameDefs::cSOUND_HIT);
  // The hit sound plays even when there is no main camera to shake.
  if (clGameRefs::pMainCamera && clGameRefs::pMainCamera->pScript)
    clGameRefs::pMainCamera->pScript->mSetShake(1, 0.0f);
}

void clEngine::mEventRaceTimeOut() {
  engine::log("clEngine: the player did not reach the goal in time (" + std::to_string(pRaceTime) +
              " s, rival arrived " + std::to_string(pEnemyArrivedTime) + " s before): defeat");
  mSetControlBox(false);
  if (pTouch.pDown && pPlayer) pPlayer->mSetInputNone();
  pTouch.pDown = false;
  pDistance.pEnabled = false;
  if (pPlayer) pPlayer->mEventRaceOver();
  mEventPlayerGameDefeat(cOUTCOME_DELAY);
}

void clEngine::mEventPlayerBump() { mPlaySound(clGameDefs::cSOUND_BOUNCE); }

// --- effects --------------------------------------------------------------------------------------

void clEngine::mPlaySound(int aSound) {
  if (clSoundManager* sound = clGameRefs::pSoundManager.get()) sound->mPlaySound(aSound);
}

void clEngine::mFireParticle(const std::string& aParticle, engine::Vector3 aPosition) {
  if (aParticle.empty()) return;
  // Without a playfield the pool is given no parent folder for the effect.
  engine::Transform* folder =
      clGameRefs::pPlayfield ? clGameRefs::pPlayfield->mGetParentFolder(clGameDefs::cGAME_ELEMENT_PARTICLE)
                             : nullptr;
  clParticlePool::mFire(aParticle, folder, aPosition);
}
