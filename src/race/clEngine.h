#pragma once
// The race engine: runs one race. On its first frame it builds the stage's course, creates the
// player's racer and one rival, and waits. mEnabled (from the game flow) starts the race: the
// interface appears, the racers and the controls are switched on, and every frame finger drags,
// arrow or A/D keys and a gamepad's left stick become the player's heading; progress and ranks
// are measured. When the player's racer reports victory or defeat, the outcome shows for a
// delay and the end of the race is handed to the game flow (pOnGameOver).
//
// Score: coins, the boards' shown values and the multiplier pickups (each doubles what later
// pickups score, up to x8) add to clGameData::pProperties.pScore.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"
#include "src/race/clControlBox.h"
#include "src/race/clRaceRecycler.h"

namespace engine {
class Camera;
}
class clPlayer;
class clEnemy;
class clInterface;

class clEngine : public engine::Component, public clRecyclable {
 public:
  static constexpr float cMOVE_MULTIPLY_FACTOR = 50.0f;  // degrees of heading per world unit of drag
  static constexpr float cMOVE_DIRECTION_RIGHT_LIMIT = -65.0f;
  static constexpr float cMOVE_DIRECTION_LEFT_LIMIT = 65.0f;
  static constexpr int cNUMBER_OF_ENEMIES = 1;
  inline static const std::string cENEMY_NAME = "Enemy_00";
  inline static const std::string cPLAYER_NAME = "Player_01";
  inline static const std::array<engine::Vector3, 6> cENEMIES_POSITIONS = {
      engine::Vector3{-2, -2, -5}, engine::Vector3{-2, -2, -5}, engine::Vector3{0, 0, 0},
      engine::Vector3{0, 0, 0},    engine::Vector3{0, 0, 0},    engine::Vector3{0, 0, 0}};
  static constexpr std::array<float, 5> cENEMY_MAX_SPEED = {9.3f, 9.4f, 9.5f, 9.6f, 9.7f};

  // Keys and gamepad: the heading turns at this steady rate (degrees per second) while held.
  static constexpr float cKEY_TURN_RATE = 130.0f;
  static constexpr float cSTICK_DEAD_ZONE = 0.2f;
  // Every race ends: the player who has not reached the goal this long after the rival did has
  // lost, and no race runs longer than the limit (seconds of game time from the start).
  static constexpr float cENEMY_ARRIVED_TIMEOUT = 10.0f;
  static constexpr float cRACE_TIME_LIMIT = 60.0f;
  static constexpr float cOUTCOME_DELAY = 3.0f;  // seconds the outcome shows, as after the goal
  // Score rules.
  static constexpr int cSCORE_COIN = 10;
  static constexpr int cSCORE_MULTIPLIER_MAX = 8;

  enum class enPrgCtrl {
    Null = 0,
    Initiate = 1,
    Idle = 2,
    Start = 3,
    Process = 4,
    Victory = 5,
    Defeat = 6,
    Countdown = 7  // 3, 2, 1, go before the start (and a short one after a pause)
  };

  struct stTouch {
    engine::Vector3 pPosition;  // screen point of the last press inside the control region
    bool pDown = false;         // a drag is under way
    float pFingerSrcX = 0;      // world x of the finger when the drag began
    float pPlayerAngle = 0;     // the player's heading when the drag began
    float pFingerX = 0;         // world x of the finger on the drag's last frame
    float pSentAngle = 0;       // the heading sent on the drag's last frame
    bool pSent = false;         // a heading was sent during this drag
    int pFinger = -1;           // the finger of the drag (-1 the mouse)
  };
  struct stDistance {
    bool pEnabled = false;
    engine::Vector3 pSource;  // the player's last position
    engine::Vector3 pTarget;  // the goal point
    float pMax = 0;           // distance from the player to the goal when the race started
  };
  // Steering by keys or the stick (not part of a drag).
  struct stKeySteer {
    bool pActive = false;  // a key or the stick turned the heading last frame
    float pAngle = 0;      // the heading it sent
  };
  struct stScore {
    int pMultiplier = 1;
    int pCoins = 0;
  };

  bool pEnabled = false;
  enPrgCtrl pPrgCtrl = enPrgCtrl::Null;
  float pTime = 0;
  float pDelay = 0;
  stTouch pTouch;
  engine::Ref<engine::Camera> pCamera;  // screen to world for the drags: the menu camera
  std::unique_ptr<clControlBox> pControlBox;
  engine::Ref<clPlayer> pPlayer;
  std::array<engine::Ref<clEnemy>, cNUMBER_OF_ENEMIES> pEnemies;
  engine::Ref<clInterface> pInterface;
  stDistance pDistance;
  stKeySteer pKeySteer;
  stScore pScore;
  float pRaceTime = 0;          // seconds from the start until the player's goal
  int pRaceTimeFrame = -1;      // the frame whose time pRaceTime last took in
  float pEnemyMaxSpeed = 0;     // the rival's top speed for this race
  float pEnemySpeedBonus = 0;   // the stage's extra speed for the rival (its level data)
  float pEnemyArrivedTime = 0;  // seconds since the rival reached the goal, while the player has not

  // The game flow's end-of-race call (the game manager's mEventPlayerGameOver).
  std::function<void()> pOnGameOver;

  // The countdown before the racers start, seconds of real time (0: none); set by the flow
  // before mEnabled. The numbers show on the interface, each with a sound, then "GO!".
  float pCountdown = 0;
  float pCountdownLeft = 0;
  int pCountdownShown = -1;  // the number on screen (0 for "GO!"), -1 for none
  enPrgCtrl pAfterCountdown = enPrgCtrl::Start;
  // Paused by the flow: no input reaches the racers, nothing counts (game time is stopped too).
  bool pPaused = false;

  // --- called by the game flow and the racers -------------------------------------------------
  void mEnabled();
  void mSetControlBox(bool aEnabled);
  // Pause and resume the race; a resume with aCountdown > 0 counts down again before the
  // racers go on. A drag or key held through the pause starts afresh.
  void mSetPaused(bool aPaused, float aCountdown = 0);
  bool mIsCountingDown() const { return pPrgCtrl == enPrgCtrl::Countdown; }
  // A racer reached the goal in a move step that left aLeftOfFrame seconds of this frame (the
  // racers move in steps: see clRacerParts::mMoveSteps): the race time stops at that step.
  void mEventPlayerGoal(float aLeftOfFrame = 0);
  void mEventEnemyGoal(int aID, float aLeftOfFrame = 0);
  void mEventPlayerGameVictory(float aDelay);
  void mEventPlayerGameDefeat(float aDelay);
  void mEventPlayerItemCoin();
  void mEventEnemyItemCoin() {}
  void mEventPlayerItemMultiplier();
  void mEventPlayerItemPoints(int aPoints);  // a board showing aPoints
  void mEventPlayerItemBoost();
  void mEventPlayerHit();   // a cake or tomato hit the player
  void mEventPlayerBump();  // the player ran into something solid
  // The race ends without the player at the goal (the rival arrived long before, or the time
  // limit passed): a defeat, shown and handed to the game flow as after the goal.
  void mEventRaceTimeOut();

  // Forgets the last race; the next frame builds a course again (the race recycler's call).
  void mRecycle() override;
  // Hands the racers and the interface back to the race recycler (or destroys them).
  void mRetireParts();

  // The rival's catalogue kind drawn for the next race from the last race's record.
  static int mChooseEnemyKind(bool aLastWon, int aLastKind);
  // The heading of a drag: aStartAngle + (aFingerSrcX - aFingerX) * 50, within +-65.
  static float mDragAngle(float aStartAngle, float aFingerSrcX, float aFingerX);

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  void mFireParticle(const std::string& aParticle, engine::Vector3 aPosition);
  void mPlaySound(int aSound);
  void mControls();
  bool mKeyControls();
  void mCalculateDistance();
  void mSetEnemiesEnabled();
  void mCalculateRacersRank();
  void mCreatePlayer();
  void mCreateEnemies();
  void mCreateInterface();
  void mGenerateLevel();
  void mInitiate();
  void mRestartInterface();
  void mStepCountdown();

  bool pRestart = false;  // recycled: run the first frame's work on the next frame
};
